/*
 * Checks that a destroyed copy of a template is kept and becomes the next copy, and that trees
 * which no longer fit are freed. The fixture builds one template: a root with a recorder and a
 * Fuse, and a child with a Marker. Tests make copies, change them, destroy them and then look at
 * three signs of reuse: the address of the next copy, KeptCopies, and the static count of
 * destroyed Fuses.
 */
#include "platform/scene/copy_recycler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/data/type_builder.h"
#include "platform/scene/ref.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "support/case_name.h"
#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;

class Marker : public Component {};

// A data field, state changed at run time, a reference inside the copy, and a count of
// destructions, to see whether a tree was reused or freed.
class Fuse : public Component {
 public:
  static void Describe(TypeBuilder<Fuse>& type) {
    type.Field<&Fuse::label>("label").Field<&Fuse::core>("core");
  }
  // Shared by all tests in the process, so the fixture sets it back to zero for each one.
  static inline int destroyed = 0;
  ~Fuse() override { ++destroyed; }

  std::string label = "fresh";
  Ref<GameObject> core;
  // Left out of Describe, so the reuse test also covers state that the type description does not
  // list.
  int burns = 0;
};
const TypeRegistration<Fuse> fuseRegistration;

class CopyRecyclerTest : public LifecycleTest {
 protected:
  CopyRecyclerTest() {
    // The tables have to hold the names before SetTag and SetLayer below can use them.
    TagsAndLayers::Configure({"Untagged", "Player", "Enemy"}, {"Default", "Effects"});
    auto root = Detached("Spark", {"spark"});
    root->SetTag("Enemy");
    root->SetLayer("Effects");
    root->GetTransform().SetLocalPosition({1, 2, 0});
    root->GetTransform().SetLocalRotation(30);
    root->GetTransform().SetLocalScale({2, 2, 1});
    GameObject& core = root->AddChild(Detached("Core"));
    core.AddComponent<Marker>();
    // Points inside the template's own tree, so a copy can be checked for pointing at its own
    // child and not at the template's.
    root->AddComponent<Fuse>()->core = &core;
    spark_ = std::make_unique<Template>(std::move(root));
    // Comes last so that destructions from earlier tests, or from building the template, do not
    // count.
    Fuse::destroyed = 0;
  }

  GameObject& Copy() { return world_.Instantiate(*spark_); }

  // Runs a frame after Destroy, so the caller sees the tree already kept or freed.
  void DestroyAndFlush(GameObject& object) {
    world_.Destroy(object);
    Frames(1);
  }

  std::unique_ptr<Template> spark_;
};

TEST_F(CopyRecyclerTest, ADestroyedCopyBecomesTheNextCopyInTheSameMemoryAndStartsClean) {
  GameObject& first = Copy();
  const Ref<GameObject> firstHandle(&first);
  const Ref<Fuse> firstFuse(first.GetComponent<Fuse>());
  Frames(1);
  // Spoils the name, tag, layer, pose, a described field, an undescribed one, an enabled flag and
  // a child's active flag; whatever leaked into the second life would fail a check below.
  first.SetName("Renamed");
  first.SetTag("Player");
  first.SetLayer("Default");
  first.GetTransform().SetPosition({9, 9, 0});
  first.GetTransform().SetLocalScale({5, 5, 1});
  first.GetComponent<Fuse>()->label = "a label much longer than the one it had";
  first.GetComponent<Fuse>()->burns = 5;
  first.GetComponent<Fuse>()->SetEnabled(false);
  first.Child(0)->SetActive(false);
  DestroyAndFlush(first);
  ASSERT_EQ(world_.KeptCopies(), 1u);
  // Empties the log of the first life, so the lifecycle entries checked at the end belong to the
  // second.
  Take();

  GameObject& second = Copy();
  EXPECT_EQ(&second, &first) << "the kept tree is reused";
  // Taking a kept tree removes it from the store, so the count goes from 1 back to 0.
  EXPECT_EQ(world_.KeptCopies(), 0u);
  EXPECT_EQ(Fuse::destroyed, 0);
  // The same address is in use again here, so a handle that went by the address alone would come
  // back to life.
  EXPECT_FALSE(firstHandle) << "handles to the old life stay empty";
  EXPECT_FALSE(firstFuse);
  EXPECT_TRUE(Ref<GameObject>(&second));
  EXPECT_EQ(second.Name(), "Spark");
  EXPECT_EQ(second.TagName(), "Enemy");
  EXPECT_EQ(second.LayerName(), "Effects");
  EXPECT_TRUE(second.ActiveInHierarchy());
  EXPECT_FALSE(second.IsDestroyed());
  EXPECT_EQ(second.GetTransform().Position(), (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(second.GetTransform().Rotation(), 30);
  EXPECT_EQ(second.GetTransform().LocalScale(), (Vec3{2, 2, 1}));
  ASSERT_EQ(second.ChildCount(), 1u);
  EXPECT_TRUE(second.Child(0)->ActiveInHierarchy());
  const Fuse& fuse = *second.GetComponent<Fuse>();
  EXPECT_EQ(fuse.label, "fresh");
  EXPECT_EQ(fuse.burns, 0);
  EXPECT_TRUE(fuse.Enabled());
  EXPECT_EQ(fuse.core.Get(), second.Child(0)) << "references point into the new copy";
  // The first life had changed its tag to Player, so the search by tag must have followed the
  // return to Enemy.
  EXPECT_EQ(world_.FindWithTag(ProjectTag("Enemy")), &second);
  Frames(1);
  EXPECT_THAT(Only({"Create", "Enable", "Start"}),
              ElementsAre("spark.Create", "spark.Enable", "spark.Start"))
      << "the lifecycle runs again from the start";
}

// One change to a copy's tree, and whether the tree still has the template's shape afterwards.
struct ShapeChange {
  const char* name;
  std::function<void(GameObject&)> change;
  bool reused;
};

class CopyShapeTest : public CopyRecyclerTest, public ::testing::WithParamInterface<ShapeChange> {};

TEST_P(CopyShapeTest, OnlyACopyThatKeptTheTemplatesShapeIsReused) {
  GameObject& first = Copy();
  Frames(1);
  GetParam().change(first);
  Frames(1);
  DestroyAndFlush(first);

  GameObject& second = Copy();
  // The Fuse sits on the root, which is destroyed in every case. A count of 0 means that it lives
  // on in the reused tree, and 1 that its tree was freed.
  EXPECT_EQ(Fuse::destroyed, GetParam().reused ? 0 : 1) << "a misfit is freed, not reused";
  // Zero either way: a fitting tree has just been taken out for the second copy, and a misfit was
  // not kept.
  EXPECT_EQ(world_.KeptCopies(), 0u);
  // The root has its recorder and its Fuse, and the child one Marker, whichever way the copy was
  // made.
  EXPECT_EQ(second.Components().size(), 2u);
  ASSERT_EQ(second.ChildCount(), 1u);
  EXPECT_EQ(second.Child(0)->Components().size(), 1u);
  EXPECT_EQ(second.Child(0)->ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CopyShapeTest,
    ::testing::Values(
        ShapeChange{"Untouched", [](GameObject&) {}, true},
        ShapeChange{"ComponentAdded", [](GameObject& o) { o.AddComponent<Marker>(); }, false},
        ShapeChange{
            "ComponentRemoved",
            [](GameObject& o) { o.Child(0)->RemoveComponent(*o.Child(0)->GetComponent<Marker>()); },
            false},
        ShapeChange{"ChildAdded",
                    [](GameObject& o) { o.Child(0)->AddChild(std::make_unique<GameObject>()); },
                    false},
        ShapeChange{"ChildMovedOut", [](GameObject& o) { o.Child(0)->SetParent(nullptr); }, false}),
    CaseName());

// The world pose a copy had in its last life, once worked out, is not the next one's.
TEST_F(CopyRecyclerTest, AReusedCopyIsPlacedWhereItsNewLifeSaysAtTheRootOrUnderAParent) {
  GameObject& first = Copy();
  first.GetTransform().SetPosition({9, 9, 0});
  first.GetTransform().SetRotation(-90);
  // The child sits at its parent's origin, so it lands on (9, 9) whatever the turn. Asking also
  // gets its world pose worked out, which the next life must not inherit.
  EXPECT_EQ(first.Child(0)->GetTransform().TransformPoint({0, 0}), (Vec2{9, 9}));
  DestroyAndFlush(first);

  GameObject& atRoot = Copy();
  ASSERT_EQ(&atRoot, &first);
  EXPECT_EQ(atRoot.GetTransform().TransformPoint({0, 0}), (Vec2{1, 2}));
  EXPECT_EQ(atRoot.Child(0)->GetTransform().Position(), (Vec3{1, 2, 0}));
  // The result is dropped; the call is there to have the pose worked out at (1, 2) before the tree
  // goes under a parent.
  static_cast<void>(atRoot.Child(0)->GetTransform().TransformPoint({0, 0}));
  DestroyAndFlush(atRoot);

  GameObject& holder = Spawn("Holder");
  holder.GetTransform().SetPosition({100, 0, 0});
  GameObject& underHolder = world_.Instantiate(*spark_, std::nullopt, std::nullopt, &holder);
  ASSERT_EQ(&underHolder, &first);
  // Without a position or rotation given, the copy keeps the template's local (1, 2), so under the
  // holder at (100, 0) it lies at (101, 2). A pose left from the life before would give (1, 2).
  EXPECT_EQ(underHolder.Child(0)->GetTransform().TransformPoint({0, 0}), (Vec2{101, 2}));
}

TEST_F(CopyRecyclerTest, PartsOfCopiesAndObjectsMadeOtherwiseAreFreed) {
  GameObject& copy = Copy();
  Spawn("Loose");
  Frames(1);
  DestroyAndFlush(*copy.Child(0));
  DestroyAndFlush(*world_.CreateObject("Made").AddComponent<Fuse>()->Object().Root());
  EXPECT_EQ(world_.KeptCopies(), 0u);
  // Only the Fuse of "Made" counts. The copy lost just its child, which carries a Marker, and its
  // root lives on with its own Fuse.
  EXPECT_EQ(Fuse::destroyed, 1);
}

TEST_F(CopyRecyclerTest, LoadingASceneFreesTheCopiesItDestroys) {
  Copy();
  Frames(1);
  // No frame follows, so the copies must be gone by the time this returns.
  world_.ReplaceActiveScene("Next");
  EXPECT_EQ(world_.KeptCopies(), 0u);
  EXPECT_EQ(Fuse::destroyed, 1);
}

}  // namespace
}  // namespace meteors::testing
