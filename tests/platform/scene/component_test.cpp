#include "platform/scene/component.h"

#include <gtest/gtest.h>

#include "platform/data/type_builder.h"
#include "platform/scene/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NamedProbe : public Component {};
const ComponentRegistration<NamedProbe> namedProbeRegistration("NamedProbe");

class UnregisteredProbe : public Component {};

using ComponentTest = LifecycleTest;

TEST_F(ComponentTest, EnablingAndDisablingRunTheirHandlersInsideTheCall) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  Take();
  a.SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("a.Disable"));
  EXPECT_FALSE(a.IsActiveAndEnabled());
  a.SetEnabled(false);
  EXPECT_THAT(Take(), IsEmpty());
  a.SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("a.Enable"));
  EXPECT_TRUE(a.IsActiveAndEnabled());
}

TEST_F(ComponentTest, DisabledComponentGetsNoFrameOrPhysicsStepHandler) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  Frames(1, Clock::kPhysicsStep);
  a.SetEnabled(false);
  Take();
  Frames(3, Clock::kPhysicsStep);
  EXPECT_THAT(Take(), IsEmpty());
  a.SetEnabled(true);
  Frames(1, Clock::kPhysicsStep);
  EXPECT_THAT(Take(), ElementsAre("a.Enable", "a.Physics", "a.Frame"));
}

TEST_F(ComponentTest, EnablingOnAnInactiveObjectRunsNothingUntilItIsActivated) {
  GameObject& ship = Spawn("Ship", {"a"});
  Recorder& a = *ship.GetComponent<Recorder>();
  ship.SetActive(false);
  a.SetEnabled(false);
  Take();
  a.SetEnabled(true);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(a.IsActiveAndEnabled());
  ship.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a.Enable"));
}

TEST_F(ComponentTest, TypeNameIsTheRegisteredNameOrTheClassName) {
  GameObject& ship = Spawn("Ship");
  EXPECT_EQ(ship.AddComponent<NamedProbe>()->TypeName(), "NamedProbe");
  EXPECT_EQ(ship.AddComponent<UnregisteredProbe>()->TypeName(), "UnregisteredProbe");
}

TEST_F(ComponentTest, GetComponentLooksOnTheSameObjectIncludingDisabledOnes) {
  GameObject& ship = Spawn("Ship", {"a"});
  NamedProbe& probe = *ship.AddComponent<NamedProbe>();
  probe.SetEnabled(false);
  EXPECT_EQ(ship.GetComponent<Recorder>()->GetComponent<NamedProbe>(), &probe);
}

}  // namespace
}  // namespace meteors::testing
