/*
 * Copies the report's fields, in a fixed order, into one JSON object, choosing the writer call by
 * the field's type: Integer for signed counts, Unsigned for object counts and the seed, Number for
 * times.
 */
#include "app/stats_report.h"

#include "app/json_line.h"

namespace meteors {

std::string StatsReport::ToJson() const {
  JsonLine line;
  line.BeginObject();
  line.Key("frames").Integer(frames);
  line.Key("gameSeconds").Number(gameSeconds);
  line.Key("unscaledSeconds").Number(unscaledSeconds);
  line.Key("wallMs").Number(wallMs);
  line.Key("startMs").Number(startMs);
  line.Key("frameMsMedian").Number(frameMsMedian);
  line.Key("frameMsP99").Number(frameMsP99);
  line.Key("frameMsMax").Number(frameMsMax);
  line.Key("peakRssKb").Integer(peakRssKb);
  line.Key("objectsCreated").Unsigned(objectsCreated);
  line.Key("objectsAlive").Unsigned(objectsAlive);
  line.Key("score").Integer(score);
  line.Key("highScore").Integer(highScore);
  line.Key("wave").Integer(wave);
  line.Key("stars").Integer(stars);
  line.Key("levelStars").Integer(levelStars);
  line.Key("scene").String(scene);
  // The seed uses all 64 bits, so a signed call would turn values from 2^63 up negative.
  line.Key("seed").Unsigned(seed);
  line.EndObject();
  return line.Text();
}

}  // namespace meteors
