/*
 * Reads a script of timed input into memory and plays it into an Input as time passes. Load
 * fetches the file's bytes and hands them to Parse, which checks each line and throws DataError at
 * the first bad one, so Feed can play the lines without checking them again. Feed moves a cursor
 * forward through the lines and never back, so a script plays once.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/data/data_error.h"
#include "platform/input/input.h"

namespace meteors {

namespace {

// Ten frames of 0.1 s add up to 0.9999999999999999 in double; with this slack a line at 1.0 still
// plays in that frame.
constexpr double kTimeTolerance = 1e-6;

// A day: later than any scripted run goes.
constexpr double kLatestTime = 24 * 60 * 60;
// Far beyond any screen, and still exact to a sixteenth of a pixel in a float.
constexpr double kFarthestPixel = 1e6;

constexpr std::array<std::pair<std::string_view, TouchPhase>, 5> kPhaseNames{{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary},
    {"ended", TouchPhase::Ended},
    {"canceled", TouchPhase::Canceled},
}};

// The bounds are whole numbers.
std::string Shown(double bound) { return std::to_string(std::lround(bound)); }

// Puts the file name and line number in front of each error. It keeps a reference to the name, so
// that string must outlive the reader; Parse makes a new reader for each line that is not blank.
class LineReader {
 public:
  LineReader(const std::string& file, int number) : file_(file), number_(number) {}

  [[noreturn]] void Fail(const std::string& why) const {
    throw DataError(file_ + ":" + std::to_string(number_) + ": " + why);
  }

  double Number(const nlohmann::json& line, const char* key, double least, double most) const {
    // Tested before the lookup, because operator[] on a const json object must not be given a
    // missing key.
    if (!line.contains(key)) Fail(std::string("missing \"") + key + "\"");
    if (!line[key].is_number()) Fail(std::string("\"") + key + "\" must be a number");
    const double value = line[key].get<double>();
    // Written as a negation so that NaN, which fails both comparisons, would be refused as well.
    if (!(value >= least && value <= most)) {
      Fail(std::string("\"") + key + "\" must be from " + Shown(least) + " to " + Shown(most));
    }
    return value;
  }

 private:
  const std::string& file_;
  int number_;
};

}  // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::string& file) {
  // Read through stdio, whose errors keep their reason: a folder opens, then fails to read.
  const auto close = [](std::FILE* opened) { std::fclose(opened); };
  // unique_ptr skips its deleter for a null pointer, so a failed open never reaches fclose.
  const std::unique_ptr<std::FILE, decltype(close)> in(std::fopen(file.c_str(), "rb"), close);
  std::string text;
  if (in) {
    char buffer[1 << 14];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
      text.append(buffer, got);
    }
  }
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart. An
  // empty file is no error and gives a script without lines.
  if (!in || std::ferror(in.get())) {
    throw DataError(file + ": cannot read the input script: " + std::strerror(errno));
  }
  return Parse(text, file);
}

std::unique_ptr<ScriptedInput> ScriptedInput::Parse(const std::string& text,
                                                    const std::string& file) {
  auto script = std::make_unique<ScriptedInput>();
  // Whether each finger is down after the lines read so far. A finger not met before starts as
  // false, since operator[] adds a zeroed entry.
  std::map<int, bool> fingerDown;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    // The "\r" lets blank lines of a file with CRLF endings count as blank. They still advance the
    // line number, so errors name the line an editor shows.
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    const LineReader reader(file, number);
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // and the error can carry the line number.
    const nlohmann::json line = nlohmann::json::parse(raw, nullptr, false);
    if (line.is_discarded()) reader.Fail("not valid JSON");
    if (!line.is_object()) reader.Fail("expected an object such as {\"t\": 0, \"key\": \"back\"}");

    Line parsed;
    parsed.time = reader.Number(line, "t", 0, kLatestTime);
    // Feed stops at the first line that is not due, so a line at 1.0 placed after one at 2.0 would
    // play a second late. Equal times are allowed and play in file order.
    if (!script->lines_.empty() && parsed.time < script->lines_.back().time) {
      reader.Fail("\"t\" goes back in time; lines must be in time order");
    }

    // The two are equal when the line has both keys or neither.
    if (line.contains("key") == line.contains("touch")) {
      reader.Fail("a line has either \"touch\" or \"key\"");
    }
    if (line.contains("key")) {
      for (const auto& [key, value] : line.items()) {
        if (key != "t" && key != "key") reader.Fail("unknown key \"" + key + "\" on a key line");
      }
      if (line["key"] != "back") reader.Fail("the only key is \"back\"");
      parsed.backKey = true;
    } else {
      for (const auto& [key, value] : line.items()) {
        if (key != "t" && key != "touch" && key != "phase" && key != "x" && key != "y") {
          reader.Fail("unknown key \"" + key + "\" on a touch line");
        }
      }
      // The type is tested first, then the range in long long, so the narrowing to int below
      // cannot change the number.
      if (!line["touch"].is_number_integer() || line["touch"].get<long long>() < 0 ||
          line["touch"].get<long long>() > 1000000) {
        reader.Fail("\"touch\" must be a finger number from 0");
      }
      parsed.finger = line["touch"].get<int>();
      if (!line.contains("phase") || !line["phase"].is_string()) {
        reader.Fail("missing \"phase\" (began, moved, stationary, ended or canceled)");
      }
      const std::string phase = line["phase"].get<std::string>();
      const auto named =
          std::ranges::find(kPhaseNames, phase, &std::pair<std::string_view, TouchPhase>::first);
      if (named == kPhaseNames.end()) {
        reader.Fail("unknown phase \"" + phase +
                    "\" (began, moved, stationary, ended or canceled)");
      }
      parsed.phase = named->second;
      // Both coordinates are required for every phase, even for stationary and canceled lines,
      // where Feed does not pass the point on.
      parsed.point = {
          static_cast<float>(reader.Number(line, "x", -kFarthestPixel, kFarthestPixel)),
          static_cast<float>(reader.Number(line, "y", -kFarthestPixel, kFarthestPixel))};

      bool& down = fingerDown[parsed.finger];
      const std::string finger = "touch " + std::to_string(parsed.finger);
      if (parsed.phase == TouchPhase::Began) {
        if (down) reader.Fail(finger + " began while it is already down");
        down = true;
      } else {
        if (!down) reader.Fail(finger + " is not down: it must begin first");
        if (parsed.phase == TouchPhase::Ended || parsed.phase == TouchPhase::Canceled) down = false;
      }
    }
    script->lines_.push_back(parsed);
  }
  return script;
}

void ScriptedInput::Feed(Input& input, double unscaledTime) {
  for (; next_ < lines_.size() && lines_[next_].time <= unscaledTime + kTimeTolerance; ++next_) {
    const Line& line = lines_[next_];
    if (line.backKey) {
      input.PressBack();
      continue;
    }
    const Vec2 position = input.FromTopDown(line.point);
    switch (line.phase) {
      case TouchPhase::Began:
        input.Press(line.finger, position);
        break;
      case TouchPhase::Moved:
        input.Move(line.finger, position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        input.Release(line.finger, position);
        break;
      case TouchPhase::Canceled:
        input.Cancel(line.finger);
        break;
    }
  }
}

}  // namespace meteors
