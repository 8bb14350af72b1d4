/*
 * Checks that fields and operations a type inherits work like its own when data fills them, when
 * an object is copied and when they are called by name. Sentry and its Waypoint records list their
 * members in Describe, and the registration at namespace scope runs before the tests, so the name
 * "Sentry" is known to the registry by then. The fixture writes the template file first, and the
 * tests that need it open a library on that folder.
 */
#include "platform/data/type_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/scene/world.h"

namespace meteors::testing {

// What a sentry shares with other aiming things; as the second base it lies past the
// component's own members, so fields and operations bound through it need the pointer
// adjusted to the base.
struct Aim {
  Ref<GameObject> target;
  int shots = 0;
  void Shoot() { ++shots; }
  void Reload(int rounds) { shots -= rounds; }
};

struct Stop {
  float wait = 0;
};

// A value record whose fields are partly its base's.
struct Waypoint : Stop {
  std::string name;
  // &Waypoint::wait has the type float Stop::*, because a member pointer names the class that
  // declares the member, so the builder has to accept members of a base.
  static void Describe(RecordBuilder<Waypoint>& record) {
    record.Field<&Waypoint::wait>("wait").Field<&Waypoint::name>("name");
  }
};

struct Sentry : Component, Aim {
  std::string label;
  std::vector<Waypoint> route;
  static void Describe(TypeBuilder<Sentry>& type) {
    type.Field<&Sentry::label>("label")
        .Field<&Sentry::target>("target")
        .Field<&Sentry::shots>("shots")
        .Field<&Sentry::route>("route")
        .Operation<&Sentry::Shoot>("Shoot")
        .Operation<&Sentry::Reload>("Reload");
  }
};

namespace {

const TypeRegistration<Sentry> sentryRegistration;

class TypeBuilderTest : public ::testing::Test {
 protected:
  TypeBuilderTest() {
    // The second waypoint leaves out "wait" so that the default of 0 shows, and the target is a
    // path that starts at the template's root.
    folder.Write("templates/Tower.json", R"({
      "components": [{"type": "Sentry", "label": "north", "target": "Tower/Eye", "shots": 5,
                      "route": [{"wait": 1.5, "name": "gate"}, {"name": "wall"}]}],
      "children": [{"name": "Eye"}]})");
  }

  AssetFolder folder;
};

TEST_F(TypeBuilderTest, DataSetsFieldsDeclaredInABaseOfTheTypeAndOfItsRecords) {
  AssetLibrary library(folder.Path());
  const GameObject& tower = library.GetTemplate("Tower").Root();
  const Sentry* sentry = tower.GetComponent<Sentry>();
  ASSERT_NE(sentry, nullptr);
  EXPECT_EQ(sentry->label, "north");
  EXPECT_EQ(sentry->target.Raw(), tower.FindChild("Eye"));
  EXPECT_EQ(sentry->shots, 5);
  ASSERT_EQ(sentry->route.size(), 2u);
  EXPECT_FLOAT_EQ(sentry->route[0].wait, 1.5f);
  EXPECT_EQ(sentry->route[0].name, "gate");
  EXPECT_FLOAT_EQ(sentry->route[1].wait, 0.0f);
  EXPECT_EQ(sentry->route[1].name, "wall");
}

TEST_F(TypeBuilderTest, ACopyRepointsAReferenceDeclaredInABase) {
  AssetLibrary library(folder.Path());
  // The copy has an Eye of its own; a target still pointing at the template's child would fail the
  // comparison.
  const std::unique_ptr<GameObject> copy = World::CopyDetached(library.GetTemplate("Tower").Root());
  EXPECT_EQ(copy->GetComponent<Sentry>()->target.Raw(), copy->FindChild("Eye"));
}

TEST_F(TypeBuilderTest, OperationsDeclaredInABaseRunOnTheObjectTheyAreCalledOn) {
  Sentry sentry;
  const TypeInfo& type = *TypeRegistry::Find("Sentry");
  type.FindOperation("Shoot")->Invoke(sentry, Operation::Argument{});
  type.FindOperation("Shoot")->Invoke(sentry, Operation::Argument{});
  EXPECT_EQ(sentry.shots, 2);
  const Operation& reload = *type.FindOperation("Reload");
  EXPECT_EQ(reload.ParameterKind(), Operation::Parameter::Int);
  // Two shots less three rounds give -1, so the argument arrived and both operations worked on the
  // same counter.
  reload.Invoke(sentry, Operation::Argument{3});
  EXPECT_EQ(sentry.shots, -1);
}

}  // namespace
}  // namespace meteors::testing
