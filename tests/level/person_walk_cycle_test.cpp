/*
 * Checks that a walk cycle swaps the sprite of the renderer on its own object, wraps round after
 * the last picture and follows game time. The component is added while the object is inactive, so
 * its pictures and timing are set before it starts.
 */
#include "level/person_walk_cycle.h"

#include <gtest/gtest.h>

#include <string>

#include "level/people_world.h"
#include "platform/render/sprite_renderer.h"

namespace meteors {
namespace {

using testing::PeopleWorld;

// Gives each sprite a distinct name, which is what the test compares.
Sprite Picture(const std::string& name) { return Sprite(name, name + ".svg"); }

TEST(PersonWalkCycleTest, ShowsEachPictureForItsTimeInTurnAndStopsWithTheGame) {
  PeopleWorld world;
  GameObject& person = world.world.CreateObject("Person");
  auto& sprite = *person.AddComponent<SpriteRenderer>();
  person.SetActive(false);
  auto& cycle = *person.AddComponent<PersonWalkCycle>();
  cycle.frames = {Picture("stride"), Picture("pass"), Picture("other stride")};
  cycle.frameSeconds = 0.25f;
  person.SetActive(true);
  EXPECT_EQ(sprite.sprite.Name(), "stride") << "from the start";

  // Read halfway through each picture's time, away from the moments it changes.
  world.RunGameSeconds(0.125);
  // The reads fall near 0.125, 0.375, 0.625, 0.875 and 1.125 seconds. Three pictures of 0.25 last
  // 0.75, so the fourth read is back at the first picture.
  const char* expected[] = {"stride", "pass", "other stride", "stride", "pass"};
  for (const char* name : expected) {
    EXPECT_EQ(sprite.sprite.Name(), name) << "at game time " << world.GameTime();
    world.RunGameSeconds(0.25);
  }

  world.engine.GetClock().SetTimeScale(0);
  const std::string paused = sprite.sprite.Name();
  // 120 frames are two seconds, enough for eight changes if time were running.
  world.RunFrames(120);
  EXPECT_EQ(sprite.sprite.Name(), paused);
}

}  // namespace
}  // namespace meteors
