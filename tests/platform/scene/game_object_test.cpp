/*
 * Checks the object tree: how activity spreads from parent to child, in what order handlers run,
 * and how reparenting, pose versions and component searches behave. Tests build trees either
 * detached, where no world runs handlers yet, or directly in the fixture's world, then change them
 * and compare the recorders' log. Many expectations have no frame between the call and the check,
 * because activation and reparenting run their handlers inside the call. Several tests also change
 * the tree from within a handler, while the world is still walking it.
 */
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Marker : public Component {};
// A kind of marker no registry knows, added through a base-class handle.
class SpecialMarker : public Marker {};
// Not a component: it stands for an interface that some components also implement, so lookups can
// be asked for something outside the Component line.
class Tagged {
 public:
  virtual ~Tagged() = default;
};
class TaggedMarker : public Marker, public Tagged {};

class GameObjectTest : public LifecycleTest {
 protected:
  // Root "P" (recorder p) with child "C" (recorder c) and grandchild "G" (recorder g).
  GameObject& Family() {
    // The tree is put together while detached and adopted in one piece. AddChild returns the child
    // it was given, which is how "G" lands under "C" and not under "P".
    auto parent = Detached("P", {"p"});
    parent->AddChild(Detached("C", {"c"})).AddChild(Detached("G", {"g"}));
    GameObject& adopted = world_.Adopt(std::move(parent));
    // Drops the entries of the adoption itself, so tests see just what they cause.
    Take();
    return adopted;
  }
};

TEST_F(GameObjectTest, DeactivationRunsDisableHandlersOfTheWholeTreeInsideTheCall) {
  GameObject& parent = Family();
  parent.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("p.Disable", "c.Disable", "g.Disable"));
  // The child is inactive through its parent while its own flag stays set, which is why activating
  // the parent alone brings the whole family back.
  EXPECT_FALSE(parent.Child(0)->ActiveInHierarchy());
  EXPECT_TRUE(parent.Child(0)->ActiveSelf());

  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("p.Enable", "c.Enable", "g.Enable"));
}

TEST_F(GameObjectTest, SettingTheCurrentValueDoesNothing) {
  GameObject& parent = Family();
  parent.SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  parent.SetActive(false);
  Take();
  // The second call finds the value already in place, so the Disable handlers do not run again.
  parent.SetActive(false);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(GameObjectTest, ActivatingAChildOfAnInactiveParentSetsOnlyItsOwnFlag) {
  auto parent = Detached("P", {"p"});
  parent->SetActive(false);
  GameObject& child = parent->AddChild(Detached("C", {"c"}));
  child.SetActive(false);
  GameObject& adopted = world_.Adopt(std::move(parent));
  // An inactive root is adopted silently: nothing is created or enabled, at any depth.
  EXPECT_THAT(Take(), IsEmpty());

  child.SetActive(true);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_THAT(Take(), IsEmpty());
  // Gives the world a chance to run something late; the child has to stay untouched as long as its
  // parent is inactive.
  Frames(2);
  EXPECT_THAT(Take(), IsEmpty());

  adopted.SetActive(true);
  // Create and Enable run together for one component before the next has its turn, and the parent
  // comes before the child.
  EXPECT_THAT(Take(), ElementsAre("p.Create", "p.Enable", "c.Create", "c.Enable"));
}

TEST_F(GameObjectTest, DeactivatingTheParentFromAChildsFrameHandlerIsSafe) {
  GameObject& parent = Family();
  Spawn("Sibling", {"s"});
  Frames(1);
  // Runs on the child in the middle of the frame walk: its parent has had its frame handler, the
  // grandchild has not.
  parent.Child(0)->GetComponent<Recorder>()->onFrame = [](Recorder& self) {
    self.Object().Parent()->SetActive(false);
    self.Write("after");
  };
  Take();
  Frames(1);
  // The handler finishes; the grandchild gets no frame handler once inactive.
  EXPECT_THAT(Only({"Frame", "Disable", "after"}),
              ElementsAre("p.Frame", "c.Frame", "p.Disable", "c.Disable", "g.Disable", "c.after",
                          "s.Frame"));
  Take();
  Frames(1);
  EXPECT_THAT(Only({"Frame", "Physics"}), ElementsAre("s.Physics", "s.Frame"));
}

TEST_F(GameObjectTest, DeactivatingItselfFromItsOwnFrameHandlerIsSafe) {
  GameObject& ship = Spawn("Ship", {"a", "b"});
  Frames(1);
  ship.GetComponent<Recorder>()->onFrame = [](Recorder& self) {
    self.Object().SetActive(false);
    self.Write("after");
  };
  Take();
  // The second frame adds nothing: the object is inactive by then, and "b" missed even the first,
  // having been disabled before its turn.
  Frames(2);
  EXPECT_THAT(Only({"Frame", "Disable", "after"}),
              ElementsAre("a.Frame", "a.Disable", "b.Disable", "a.after"));
}

TEST_F(GameObjectTest, CreatedRunsAtFirstActivationOnlyOnce) {
  auto ship = Detached("Ship", {"a"});
  ship->SetActive(false);
  GameObject& adopted = world_.Adopt(std::move(ship));
  EXPECT_THAT(Take(), IsEmpty());
  adopted.SetActive(true);
  adopted.SetActive(false);
  adopted.SetActive(true);
  // The second activation brings an Enable but no Create.
  EXPECT_THAT(Take(), ElementsAre("a.Create", "a.Enable", "a.Disable", "a.Enable"));
}

TEST_F(GameObjectTest, ObjectDeactivatedByItsOwnCreatedHandlerWaitsForActivation) {
  auto ship = Detached("Ship", {"a", "b"});
  ship->AddChild(Detached("Child", {"c"}));
  // Switches the object off between its own Create and Enable. Adoption then stops there: "a" is
  // not enabled, and "b" and the child are not even created.
  ship->GetComponent<Recorder>()->onCreate = [](Recorder& self) { self.Object().SetActive(false); };
  GameObject& adopted = world_.Adopt(std::move(ship));
  EXPECT_THAT(Take(), ElementsAre("a.Create"));
  EXPECT_FALSE(adopted.Child(0)->ActiveInHierarchy());

  adopted.GetComponent<Recorder>()->onCreate = nullptr;
  adopted.SetActive(true);
  // Activation picks up where it was left: "a" has been created already and gets just its Enable,
  // while the others get both.
  EXPECT_THAT(Take(), ElementsAre("a.Enable", "b.Create", "b.Enable", "c.Create", "c.Enable"));
}

TEST_F(GameObjectTest, DisabledComponentIsCreatedOnActivationButNotEnabled) {
  auto ship = Detached("Ship", {"a", "b"});
  ship->SetActive(false);
  // Component 0 is "a". Its flag is cleared before the object enters a world, so Create must not
  // depend on the component being enabled, while Enable does.
  ship->Components()[0]->SetEnabled(false);
  GameObject& adopted = world_.Adopt(std::move(ship));
  adopted.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a.Create", "b.Create", "b.Enable"));
}

TEST_F(GameObjectTest, SetSiblingIndexOneMakesTheSecondChild) {
  GameObject& parent = Spawn("P");
  for (const char* name : {"a", "b", "c", "d"}) parent.AddChild(Detached(name));
  // Takes "d" from index 3 to index 1; "b" and "c" each move one place back, giving a, d, b, c.
  parent.Child(3)->SetSiblingIndex(1);
  std::vector<std::string> order;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) order.push_back(parent.Child(i)->Name());
  EXPECT_THAT(order, ElementsAre("a", "d", "b", "c"));
  EXPECT_EQ(parent.FindChild("d")->SiblingIndex(), 1u);
}

TEST_F(GameObjectTest, FindChildLooksAtDirectChildrenOnlyAndSkipsDestroyedOnes) {
  GameObject& parent = Spawn("P");
  GameObject& slider = parent.AddChild(Detached("Slider"));
  slider.AddChild(Detached("Handle"));
  EXPECT_EQ(parent.FindChild("Slider"), &slider);
  EXPECT_EQ(parent.FindChild("Handle"), nullptr);
  // A prefix of "Slider" does not count: the name has to match in full.
  EXPECT_EQ(parent.FindChild("Slide"), nullptr);
  world_.Destroy(slider);
  // No frame has run since Destroy, so a destroyed child is hidden from the search at once.
  EXPECT_EQ(parent.FindChild("Slider"), nullptr);
}

TEST_F(GameObjectTest, SetParentMakesTheObjectTheLastChild) {
  GameObject& parent = Spawn("P");
  GameObject& first = parent.AddChild(Detached("first"));
  parent.AddChild(Detached("second"));
  // Naming the parent it already has still moves the object, from index 0 to the end.
  first.SetParent(&parent);
  EXPECT_EQ(parent.Child(1), &first);
  GameObject& other = Spawn("Other");
  first.SetParent(&other, false);
  EXPECT_EQ(first.Parent(), &other);
  EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST_F(GameObjectTest, ParentCannotBecomeItsOwnDescendant) {
  GameObject& parent = Family();
  GameObject& grandchild = *parent.Child(0)->Child(0);
  // Carrying this out would cut the family loose as a ring. The call is refused without an error
  // and both links stay as they were.
  parent.SetParent(&grandchild);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(grandchild.Parent(), parent.Child(0));
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDeactivatesAndBack) {
  GameObject& ship = Spawn("Ship", {"a"});
  GameObject& hangar = Spawn("Hangar");
  hangar.SetActive(false);
  Take();
  ship.SetParent(&hangar);
  EXPECT_THAT(Take(), ElementsAre("a.Disable"));
  // Null makes the object a root again. Nobody touched its own active flag, so leaving the
  // inactive hangar is enough to enable it.
  ship.SetParent(nullptr);
  EXPECT_THAT(Take(), ElementsAre("a.Enable"));
}

TEST_F(GameObjectTest, HandlersRunningOnReparentSeeTheKeptWorldPose) {
  auto ship = Detached("Ship", {"a"});
  Vec3 seen;
  // The ship is added under an inactive parent, so this handler waits until SetParent(nullptr)
  // makes the ship active.
  ship->GetComponent<Recorder>()->onCreate = [&](Recorder& self) {
    seen = self.GetTransform().Position();
  };
  GameObject& hangar = Spawn("Hangar");
  hangar.GetTransform().SetPosition({10, 0, 0});
  hangar.SetActive(false);
  GameObject& adopted = hangar.AddChild(std::move(ship));
  // A world position: under the hangar at x = 10 it is kept as a local x of -7. A handler run
  // before the pose was converted would see -7 instead of 3.
  adopted.GetTransform().SetPosition({3, 4, 0});

  adopted.SetParent(nullptr);
  EXPECT_FLOAT_EQ(seen.x, 3);
  EXPECT_FLOAT_EQ(seen.y, 4);
}

// Physics follows an object by its pose version: every change above the grandchild, or of
// its parent, gives it a version it never had, and a change elsewhere leaves it as it is.
TEST_F(GameObjectTest, APoseVersionMovesOnWithEveryChangeAboveAndNeverComesBack) {
  GameObject& parent = Family();
  GameObject& child = *parent.Child(0);
  GameObject& grandchild = *child.Child(0);
  // Collects the versions met so far, so that a new one is compared with the whole history and not
  // just with the one before it.
  std::vector<std::uint32_t> seen{grandchild.PoseVersion()};
  const auto expectNew = [&](const std::string& change) {
    const std::uint32_t version = grandchild.PoseVersion();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), version), 0) << change;
    seen.push_back(version);
  };
  // The turns alternate between root and parent, so a change two levels up has to count as much as
  // one directly above.
  for (int i = 0; i < 4; ++i) {
    parent.GetTransform().Rotate(1);
    expectNew("root turned");
    child.GetTransform().Rotate(1);
    expectNew("parent turned");
  }
  // New parents whose own counts lie below, among and above those it went through.
  for (int moves = 0; moves < 12; ++moves) {
    GameObject& root = Spawn("Root");
    for (int i = 0; i < moves; ++i) root.GetTransform().Rotate(1);
    // The grandchild itself is not turned, and the new root may have been turned as often as an
    // earlier one. The move alone has to yield an unused version.
    grandchild.SetParent(&root, false);
    expectNew("moved under a root turned " + std::to_string(moves) + " times");
  }
  // Back under a parent that has not changed since the grandchild left. A version worked out from
  // the ancestors' counts alone could repeat an old value here.
  grandchild.SetParent(&child, false);
  expectNew("home again");
  const std::uint32_t home = grandchild.PoseVersion();
  Spawn("Elsewhere").GetTransform().Rotate(1);
  EXPECT_EQ(grandchild.PoseVersion(), home) << "another tree moved";
}

TEST_F(GameObjectTest, ComponentSearchesWalkTheHierarchyInOrder) {
  GameObject& root = Spawn("Root");
  GameObject& hidden = root.AddChild(Detached("Hidden"));
  Marker& hiddenMarker = *hidden.AddComponent<Marker>();
  // Inactive, so the searches pass over it unless they are called with true.
  hidden.SetActive(false);
  GameObject& branch = root.AddChild(Detached("Branch"));
  GameObject& leaf = branch.AddChild(Detached("Leaf"));
  // The leaf's marker is added before those of the branch above it, so the expected order can come
  // from the hierarchy and not from the order of creation.
  Marker& leafMarker = *leaf.AddComponent<Marker>();
  Marker& branchMarker = *branch.AddComponent<Marker>();
  Marker& secondOnBranch = *branch.AddComponent<Marker>();

  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &branchMarker);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &hiddenMarker);
  std::vector<Marker*> all;
  root.GetComponentsInChildren(all);
  EXPECT_THAT(all, ElementsAre(&branchMarker, &secondOnBranch, &leafMarker));
  all.clear();
  branch.GetComponents(all);
  EXPECT_THAT(all, ElementsAre(&branchMarker, &secondOnBranch));
  // The climb begins at the object itself, so the leaf's own marker wins over those on the branch.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &leafMarker);
  EXPECT_EQ(leaf.GetComponent<Recorder>(), nullptr);

  // The leaf drops out of searches at once, before any frame has run.
  world_.Destroy(leaf);
  all.clear();
  root.GetComponentsInChildren(all);
  EXPECT_THAT(all, ElementsAre(&branchMarker, &secondOnBranch));
}

// Lookups remember per component type whether it is a T; a component that is not what its
// type record says, or a record of the other kind met first, must not mislead them.
TEST_F(GameObjectTest, LookupsByTypeGiveTheSameAnswersInEveryOrder) {
  GameObject& plain = world_.CreateObject("Plain");
  Marker* marker = plain.AddComponent<Marker>();
  GameObject& special = world_.CreateObject("Special");
  // Handed over as a Marker, so AddComponent sees the base type while the object is really a
  // SpecialMarker.
  Marker* specialMarker = special.AddComponent(std::unique_ptr<Marker>(new SpecialMarker));
  GameObject& tagged = world_.CreateObject("Tagged");
  TaggedMarker* taggedMarker = tagged.AddComponent<TaggedMarker>();

  // The first pass fills whatever the lookups remember and the second reads it back; both have to
  // give the same answers.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first lookups" : "remembered answers");
    EXPECT_EQ(special.GetComponent<SpecialMarker>(), specialMarker);
    // Asked right after the special one said yes. An answer remembered for Marker as a whole would
    // wrongly make this plain marker special too.
    EXPECT_EQ(plain.GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(special.GetComponent<Marker>(), specialMarker);
    EXPECT_EQ(plain.GetComponent<Marker>(), marker);
    EXPECT_EQ(tagged.GetComponent<Marker>(), taggedMarker);
    // Tagged is the second base, so its address may differ from the component's. The cast gives
    // the adjusted pointer that the lookup has to return.
    EXPECT_EQ(tagged.GetComponent<Tagged>(), static_cast<Tagged*>(taggedMarker));
    EXPECT_EQ(plain.GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(tagged.GetComponent<SpecialMarker>(), nullptr);
  }
}

TEST_F(GameObjectTest, GetComponentInParentClimbsToTheNearestAncestorWithOne) {
  GameObject& root = Spawn("Root");
  Marker& rootMarker = *root.AddComponent<Marker>();
  GameObject& middle = root.AddChild(Detached("Middle"));
  GameObject& leaf = middle.AddChild(Detached("Leaf"));
  // The leaf and the middle have no marker yet, so the climb has to pass both and reach the root.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &rootMarker);
  Marker& middleMarker = *middle.AddComponent<Marker>();
  // The same question after a nearer marker was added: the earlier answer must not be kept.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &middleMarker);
}

}  // namespace
}  // namespace meteors::testing
