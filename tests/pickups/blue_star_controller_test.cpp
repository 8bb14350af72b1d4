/*
 * Follows a blue star frame by frame and checks that it swings sideways within a fixed width while
 * sinking steadily. FollowPath reads the path centre and the time when it is called, checks the
 * star on every frame and widens lowest and highest, from which the first test sees that the swing
 * nears both ends.
 */
#include "pickups/blue_star_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pickups/star_world.h"

namespace meteors {
namespace {

using testing::StarWorld;

constexpr float kMagnitude = 1.7f;
constexpr float kSinkPerSecond = 0.5f;
constexpr float kTolerance = 1e-3f;

class BlueStarControllerTest : public ::testing::Test {
 protected:
  // Frame by frame for `seconds` of game time, checking the star against its path centre.
  void FollowPath(const StarData& star, double seconds) {
    const auto& path = *star.GetComponent<BlueStarController>();
    // This is a copy because pos itself sinks with the star. With the start height kept, the
    // expected y after 2 seconds is centre.y - 1.
    const Vec3 centre = path.pos;
    const double start = world.GameTime();
    while (world.GameTime() < start + seconds) {
      world.RunFrame();
      const Vec3 at = star.GetTransform().Position();
      const auto elapsed = static_cast<float>(world.GameTime() - start);
      ASSERT_LE(std::abs(at.x - centre.x), kMagnitude + kTolerance) << "at " << elapsed;
      ASSERT_NEAR(at.y, centre.y - kSinkPerSecond * elapsed, kTolerance) << "at " << elapsed;
      ASSERT_NEAR(path.pos.y, at.y, kTolerance) << "an unrotated star swings only sideways";
      lowest = std::min(lowest, at.x - centre.x);
      highest = std::max(highest, at.x - centre.x);
    }
  }

  StarWorld world;
  float lowest = 0;
  float highest = 0;
};

TEST_F(BlueStarControllerTest, SpawnedAt06ItSwingsWithin17WhileItsCentreSinksHalfAUnitASecond) {
  StarData& star = world.SpawnStar("BlueStar", {0, 6, 0});
  ASSERT_NEAR(star.GetComponent<BlueStarController>()->pos.x, 0, kTolerance);

  // A failed ASSERT inside FollowPath leaves only that helper, so the checks after this call still
  // run.
  FollowPath(star, 3);

  EXPECT_LT(lowest, -kMagnitude + 0.1f) << "the whole swing is used";
  EXPECT_GT(highest, kMagnitude - 0.1f);
}

TEST_F(BlueStarControllerTest, AStarTheSpawnerReusesCentresItsPathOnItsNewSpawnPoint) {
  StarData& first = world.SpawnStar("BlueStar", {0, 6, 0});
  world.RunGameSeconds(2);
  GamePoolObjectUtility::Destroy(first.Object());
  world.RunFrame();

  StarData& again = world.SpawnStar("BlueStar", {1.2f, 3, 0});
  // Without the same object coming back, the checks below would say nothing about a path left over
  // from the first use.
  ASSERT_EQ(&again, &first) << "the pool hands the same star out again";
  const Vec3 centre = again.GetComponent<BlueStarController>()->pos;
  EXPECT_NEAR(centre.x, 1.2f, kTolerance);
  EXPECT_NEAR(centre.y, 3, 0.1f);

  FollowPath(again, 2);
}

}  // namespace
}  // namespace meteors
