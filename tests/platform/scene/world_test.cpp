/*
 * Checks how a World runs its objects: the order of handler calls, removal and destruction, scene
 * changes, searches, copying of templates and when copies are shown. Most tests build objects with
 * Recorder components, drive the engine with `Frames`, and compare the lines the recorders logged.
 * `Take` returns the log and empties it, while `Only` and `Of` filter it by event or recorder and
 * leave it as it is. Trees from `Detached` stay silent until the world adopts them, so tests can
 * set handlers and flags on them first.
 */
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/type_builder.h"
#include "platform/scene/ref.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/template.h"
#include "support/case_name.h"
#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A physics-step frame: exactly one fixed step runs in it.
constexpr double kStepFrame = Clock::kPhysicsStep;

// Has no handlers or data, so it adds no lines to the log. Tests search for it by type and point
// references at it.
class Marker : public Component {};

// Counts its own destructions, to see when memory goes.
class Tombstone : public Component {
 public:
  // Shared by all tests of the program, so a test sets it to 0 before the destruction it wants to
  // count.
  static inline int destroyed = 0;
  ~Tombstone() override { ++destroyed; }
};

// Holds references of both kinds, to see where a copy's references point.
class Aimer : public Component {
 public:
  static void Describe(TypeBuilder<Aimer>& type) {
    type.Field<&Aimer::target>("target")
        .Field<&Aimer::sight>("sight")
        .Field<&Aimer::outside>("outside")
        .Field<&Aimer::route>("route");
  }
  Ref<GameObject> target;
  Ref<Marker> sight;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> route;
};
const TypeRegistration<Aimer> aimerRegistration;

class WorldTest : public LifecycleTest {
 protected:
  // `player_` and `enemy_` are constructed before this body, when the tables may still be those of
  // an earlier test. Configuring afterwards resolves them again, to 1 and 2.
  WorldTest() { TagsAndLayers::Configure({"Untagged", "Player", "Enemy"}, {"Default"}); }

  const ProjectTag player_{"Player"};
  const ProjectTag enemy_{"Enemy"};

  // "Turret" (aimer, recorder "turret") with a child "Barrel" tagged "Enemy" (marker,
  // recorder "barrel"). The aimer points at the barrel, its marker and `outside`.
  static std::unique_ptr<Template> Turret(GameObject& outside) {
    // Built outside any world, so the template's own recorders log nothing. Lines named "turret"
    // and "barrel" come from copies only.
    auto root = Detached("Turret", {"turret"});
    GameObject& barrel = root->AddChild(Detached("Barrel", {"barrel"}));
    barrel.SetTag("Enemy");
    Marker& sight = *barrel.AddComponent<Marker>();
    Aimer& aimer = *root->AddComponent<Aimer>();
    aimer.target = &barrel;
    aimer.sight = &sight;
    aimer.outside = &outside;
    // Holds the root itself, a child and an outsider, so a copy must redirect the first two
    // elements and leave the third. `root.get()` has to be read before the move below. Moving the
    // unique_ptr does not move the objects, so the pointers stay valid.
    aimer.route = {root.get(), &barrel, &outside};
    return std::make_unique<Template>(std::move(root));
  }
};

TEST_F(WorldTest, OneObjectRunsCreateEnableThenStartPhysicsFrameInComponentOrder) {
  Spawn("Ship", {"A", "B"});
  // Create and Enable alternate component by component: B does not exist for A's OnEnable as a
  // created component yet. Start, Physics and Frame run as separate passes over all components
  // instead.
  EXPECT_THAT(Take(), ElementsAre("A.Create", "A.Enable", "B.Create", "B.Enable"));

  Frames(1, kStepFrame);
  EXPECT_THAT(Take(),
              ElementsAre("A.Start", "B.Start", "A.Physics", "B.Physics", "A.Frame", "B.Frame"));
  Frames(1, kStepFrame);
  EXPECT_THAT(Take(), ElementsAre("A.Physics", "B.Physics", "A.Frame", "B.Frame"));
}

TEST_F(WorldTest, HierarchyRunsParentsBeforeChildrenInSiblingOrder) {
  auto root = Detached("Root", {"r"});
  GameObject& first = root->AddChild(Detached("First", {"f1", "f2"}));
  first.AddChild(Detached("Grandchild", {"g"}));
  root->AddChild(Detached("Second", {"s"}));
  world_.Adopt(std::move(root));
  Spawn("Later", {"l"});

  // The order is depth first: "g" below First comes before First's sibling "s". Level by level,
  // "s" would come first. "l" is last because its root was added last.
  EXPECT_THAT(Only({"Create"}), ElementsAre("r.Create", "f1.Create", "f2.Create", "g.Create",
                                            "s.Create", "l.Create"));
  Take();
  Frames(1, kStepFrame);
  EXPECT_THAT(Only({"Start"}),
              ElementsAre("r.Start", "f1.Start", "f2.Start", "g.Start", "s.Start", "l.Start"));
  EXPECT_THAT(Only({"Frame"}),
              ElementsAre("r.Frame", "f1.Frame", "f2.Frame", "g.Frame", "s.Frame", "l.Frame"));
  EXPECT_THAT(Only({"Physics"}), ElementsAre("r.Physics", "f1.Physics", "f2.Physics", "g.Physics",
                                             "s.Physics", "l.Physics"));
}

TEST_F(WorldTest, StartPrecedesTheFirstPhysicsStepEvenInAFrameWithoutFrameHandlersYet) {
  GameObject& ship = Spawn("Ship");
  Frames(1, kStepFrame);
  // The object has already been through a frame when this component arrives. Its Start must still
  // come before the physics step of the next frame, not merely before the first OnFrame.
  AddRecorder(ship, "late");
  Take();
  Frames(1, kStepFrame);
  EXPECT_THAT(Take(), ElementsAre("late.Start", "late.Physics", "late.Frame"));
}

TEST_F(WorldTest, ComponentAddedAtRunTimeIsCreatedAndEnabledInsideTheCall) {
  GameObject& ship = Spawn("Ship");
  Frames(2);
  Recorder& added = AddRecorder(ship, "added");
  EXPECT_THAT(Take(), ElementsAre("added.Create", "added.Enable"));
  EXPECT_TRUE(added.IsActiveAndEnabled());
}

TEST_F(WorldTest, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
  GameObject& ship = Spawn("Ship", {"a"});
  Recorder& a = *ship.GetComponent<Recorder>();
  a.onFrame = [&](Recorder& self) {
    // Makes the handler act once. Otherwise each later frame would add another "b".
    self.onFrame = nullptr;
    AddRecorder(self.Object(), "b");
  };
  Spawn("Other", {"z"});
  Frames(1, kStepFrame);
  // b exists before z's frame handler of the same pass, but waits for the next frame.
  EXPECT_THAT(
      Only({"Start", "Frame", "Create"}),
      ElementsAre("a.Create", "z.Create", "a.Start", "z.Start", "a.Frame", "b.Create", "z.Frame"));
  Take();
  Frames(1, kStepFrame);
  // "b" sits on the same object as "a" but runs after "z". Components added at run time join the
  // end of the running order and do not slot in beside their object.
  EXPECT_THAT(Take(), ElementsAre("b.Start", "a.Physics", "z.Physics", "b.Physics", "a.Frame",
                                  "z.Frame", "b.Frame"));
}

TEST_F(WorldTest, ComponentCreatedInAPhysicsStepGetsNoFurtherStepsOfThatFrame) {
  GameObject& ship = Spawn("Ship", {"a"});
  Frames(1, kStepFrame);
  ship.GetComponent<Recorder>()->onPhysicsStep = [&](Recorder& self) {
    self.onPhysicsStep = nullptr;
    AddRecorder(self.Object(), "b");
  };
  Take();
  // The first step creates "b" and the second runs for "a" alone. "b" has not started yet, and
  // starts are run ahead of a frame's steps, so it must also miss this frame's OnFrame.
  Frames(1, 2 * kStepFrame);  // two steps
  EXPECT_THAT(Take(), ElementsAre("a.Physics", "b.Create", "b.Enable", "a.Physics", "a.Frame"));
}

TEST_F(WorldTest, ComponentStartingDisabledGetsStartWhenFirstEnabled) {
  auto ship = Detached("Ship", {"a"});
  Recorder& a = *ship->GetComponent<Recorder>();
  // Switched off before the world knows it: adoption still runs Create, but Enable and Start wait
  // for the flag. The later SetEnabled(true) runs Enable inside the call and leaves Start to the
  // next frame.
  a.SetEnabled(false);
  world_.Adopt(std::move(ship));
  Frames(3, kStepFrame);
  EXPECT_THAT(Take(), ElementsAre("a.Create"));

  a.SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("a.Enable"));
  Frames(1, kStepFrame);
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Physics", "a.Frame"));
}

// A level's pools are filled from start handlers: the room kept for the copies grows the
// very list of starts being run, past the room a world starts with.
TEST_F(WorldTest, AStartHandlerThatKeepsCopiesReadyLetsTheStartsAfterItRun) {
  const Template spark(Detached("Spark", {"spark"}));
  GameObject& filler = Spawn("Filler", {"filler"});
  filler.GetComponent<Recorder>()->onStart = [&](Recorder&) {
    // Asks for far more room than the start list has at first. If growing moves the storage, an
    // iterator or reference held across the handler call would dangle, so the start pass must find
    // its place again after each handler.
    world_.KeepCopiesReady(spark, 3000);
  };
  Spawn("After", {"after"});
  Take();
  Frames(1, kStepFrame);
  EXPECT_THAT(Only({"Start"}), ElementsAre("filler.Start", "after.Start"));
}

TEST_F(WorldTest, StartRunsOnceEvenWhenDisabledAndEnabledBeforeIt) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  // The first off and on happens while Start is still pending and could queue it twice. The second
  // happens after Start has run and could queue it anew. Both must leave a single "a.Start".
  a.SetEnabled(false);
  a.SetEnabled(true);
  Frames(1, kStepFrame);
  a.SetEnabled(false);
  a.SetEnabled(true);
  Frames(1, kStepFrame);
  EXPECT_THAT(Only({"Start"}), ElementsAre("a.Start"));
}

TEST_F(WorldTest, ComponentDisabledBeforeItsStartWaitsUntilEnabledAgain) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  // Start is already pending when the component is switched off. It must be held back but not
  // forgotten, since enabling the component two frames later still has to bring it.
  a.SetEnabled(false);
  Frames(2, kStepFrame);
  EXPECT_THAT(Only({"Start", "Frame"}), IsEmpty());
  a.SetEnabled(true);
  Frames(1, kStepFrame);
  EXPECT_THAT(Only({"Start", "Frame"}), ElementsAre("a.Start", "a.Frame"));
}

// Where a component is removed; in each case it must never be called again.
enum class RemovedWhen { BeforeItsStart, BetweenFrames, InAnEarlierPhysicsStepHandler };

struct RemovalCase {
  const char* name;
  RemovedWhen when;
};

// WorldTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RemovedComponentTest : public WorldTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovedComponentTest, GetsNoFurtherCallOfAnyKind) {
  GameObject& ship = Spawn("Ship", {"a"});
  Recorder& a = *ship.GetComponent<Recorder>();
  Recorder& b = AddRecorder(ship, "b");
  switch (GetParam().when) {
    case RemovedWhen::BeforeItsStart:
      ship.RemoveComponent(b);
      break;
    case RemovedWhen::BetweenFrames:
      Frames(1, kStepFrame);
      ship.RemoveComponent(b);
      break;
    // "a" runs before "b" in the physics pass, so "b" is removed while its own call of the same
    // step is still to come. The pass must notice this and skip it.
    case RemovedWhen::InAnEarlierPhysicsStepHandler:
      Frames(1, kStepFrame);
      a.onPhysicsStep = [&](Recorder& self) {
        self.onPhysicsStep = nullptr;
        ship.RemoveComponent(b);
      };
      break;
  }
  // In the first two cases the removal is already over and its lines are dropped here. In the
  // third it happens in the next frame, so the empty result for "b" also says that RemoveComponent
  // itself calls neither OnDisable nor OnDestroy.
  Take();
  Frames(2, kStepFrame);
  // Switching the object off and on and then destroying it would bring Disable, Enable and Destroy
  // to every component still attached. Finding "a.Destroy" below proves that this sequence ran.
  ship.SetActive(false);
  ship.SetActive(true);
  world_.Destroy(ship);
  Frames(1, kStepFrame);

  EXPECT_THAT(Of("b"), IsEmpty());
  EXPECT_THAT(Of("a"), ::testing::Contains("a.Destroy"));
}

INSTANTIATE_TEST_SUITE_P(Moments, RemovedComponentTest,
                         ::testing::Values(RemovalCase{"BeforeItsStart",
                                                       RemovedWhen::BeforeItsStart},
                                           RemovalCase{"BetweenFrames", RemovedWhen::BetweenFrames},
                                           RemovalCase{"InAnEarlierPhysicsStepHandler",
                                                       RemovedWhen::InAnEarlierPhysicsStepHandler}),
                         CaseName());

TEST_F(WorldTest, ComponentRemovedByAnEarlierCreatedHandlerIsNeverCreated) {
  auto ship = Detached("Ship", {"a", "b"});
  // GetComponent gives the first recorder, "a", so the second has to be taken by its index.
  Recorder& b = *static_cast<Recorder*>(ship->Components()[1].get());
  ship->GetComponent<Recorder>()->onCreate = [&](Recorder& self) {
    // Runs while adoption is walking the components of this very object, with "b" next in line.
    // The walk must check each component again before creating it.
    self.Object().RemoveComponent(b);
  };
  world_.Adopt(std::move(ship));
  Frames(2, kStepFrame);
  EXPECT_THAT(Of("b"), IsEmpty());
  EXPECT_THAT(Of("a"), ::testing::Contains("a.Frame"));
}

TEST_F(WorldTest, RemovedComponentIsNoLongerFoundAndItsMemoryGoesAtTheEndOfTheFrame) {
  GameObject& ship = Spawn("Ship");
  Tombstone& stone = *ship.AddComponent<Tombstone>();
  Ref<Tombstone> handle(&stone);
  // Set just before the removal, so the 0 below means that the destructor has not run yet. Handle
  // and search give up the component at once, while its memory lasts to the end of the frame for
  // code still working with it.
  Tombstone::destroyed = 0;
  ship.RemoveComponent(stone);
  EXPECT_FALSE(handle);
  EXPECT_EQ(ship.GetComponent<Tombstone>(), nullptr);
  EXPECT_EQ(Tombstone::destroyed, 0);
  Frames(1);
  EXPECT_EQ(Tombstone::destroyed, 1);
  EXPECT_TRUE(ship.Components().empty());
}

TEST_F(WorldTest, DestroyEmptiesHandlesAndSearchesAtOnceAndRunsDisableInsideTheCall) {
  GameObject& ship = Spawn("Ship", {"a"});
  ship.SetTag("Player");
  ship.AddComponent<Marker>();
  // Added to an object already in the world, so the child is taken in by the call and its recorder
  // is enabled. That is why "g.Disable" follows "a.Disable" below, parent before child.
  GameObject& gun = ship.AddChild(Detached("Gun", {"g"}));
  Ref<GameObject> shipHandle(&ship);
  Ref<GameObject> gunHandle(&gun);
  Ref<Recorder> recorderHandle(ship.GetComponent<Recorder>());
  Frames(1);
  Take();

  world_.Destroy(ship);
  EXPECT_THAT(Take(), ElementsAre("a.Disable", "g.Disable"));
  EXPECT_FALSE(shipHandle);
  EXPECT_FALSE(gunHandle);
  EXPECT_FALSE(recorderHandle);
  // The handle tests empty, yet `Raw` still gives the stored pointer. Reading through it is valid
  // only because the object's memory is kept until the end of the frame.
  EXPECT_TRUE(shipHandle.Raw()->IsDestroyed());
  EXPECT_EQ(world_.FindWithTag(player_), nullptr);
  EXPECT_EQ(world_.FindFirstComponent<Marker>(), nullptr);
  EXPECT_EQ(world_.ObjectCount(), 2u);  // memory stays until the end of the frame
}

TEST_F(WorldTest, DestroyedObjectGetsOnDestroyAndFreesMemoryAtTheEndOfTheFrame) {
  GameObject& ship = Spawn("Ship", {"a"});
  ship.AddComponent<Tombstone>();
  Spawn("Witness", {"w"});
  Frames(1);
  Tombstone::destroyed = 0;
  ship.GetComponent<Recorder>()->onFrame = [&](Recorder& self) { world_.Destroy(self.Object()); };
  Take();

  Frames(1);
  // The Disable runs inside the Destroy call and so comes before "w.Frame". The Destroy handler
  // waits until the frame handlers of the other objects are through.
  EXPECT_THAT(Only({"Frame", "Disable", "Destroy"}),
              ElementsAre("a.Frame", "a.Disable", "w.Frame", "a.Destroy"));
  EXPECT_EQ(Tombstone::destroyed, 1);
  EXPECT_EQ(world_.ObjectCount(), 1u);
}

// Calls come in pairs. "a" was created and so gets Destroy, but it was never enabled and gets no
// Disable. "b" was never created and gets nothing at all.
TEST_F(WorldTest, ObjectDestroyingItselfInOnCreateFinishesThatHandlerAndGetsNothingElse) {
  auto ship = Detached("Ship", {"a", "b"});
  ship->GetComponent<Recorder>()->onCreate = [&](Recorder& self) {
    world_.Destroy(self.Object());
    self.Write("after");
  };
  GameObject& adopted = world_.Adopt(std::move(ship));
  EXPECT_TRUE(adopted.IsDestroyed());
  EXPECT_FALSE(adopted.ActiveInHierarchy());
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("a.Create", "a.after", "a.Destroy"));
}

TEST_F(WorldTest, DestroyingTwiceHasNoFurtherEffect) {
  GameObject& ship = Spawn("Ship", {"a"});
  world_.Destroy(ship);
  // The reference is still good here, since the memory goes only in the frame below. The second
  // call must neither repeat Disable nor queue a second Destroy.
  world_.Destroy(ship);
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("a.Create", "a.Enable", "a.Disable", "a.Destroy"));
}

struct DestroyOrder {
  const char* name;
  bool childFirst;
};

class ParentAndChildDestroyedTest : public WorldTest,
                                    public ::testing::WithParamInterface<DestroyOrder> {};

// Destroying the parent takes the child along, so in either order one object is reached twice:
// directly and through its parent. A second round would show as a doubled line or as a third count
// on top of the two tombstones.
TEST_P(ParentAndChildDestroyedTest, EachIsDestroyedOnce) {
  const bool childFirst = GetParam().childFirst;
  GameObject& parent = Spawn("Parent", {"p"});
  GameObject& child = parent.AddChild(Detached("Child", {"c"}));
  Tombstone::destroyed = 0;
  child.AddComponent<Tombstone>();
  parent.AddComponent<Tombstone>();
  Frames(1);
  Take();
  if (childFirst) {
    world_.Destroy(child);
    world_.Destroy(parent);
  } else {
    world_.Destroy(parent);
    world_.Destroy(child);
  }
  Frames(1);
  EXPECT_THAT(Only({"Disable"}), ::testing::UnorderedElementsAre("p.Disable", "c.Disable"));
  EXPECT_THAT(Only({"Destroy"}), ::testing::UnorderedElementsAre("p.Destroy", "c.Destroy"));
  EXPECT_EQ(Tombstone::destroyed, 2);
  EXPECT_EQ(world_.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ParentAndChildDestroyedTest,
                         ::testing::Values(DestroyOrder{"ChildFirst", true},
                                           DestroyOrder{"ParentFirst", false}),
                         CaseName());

TEST_F(WorldTest, OnDestroyMayRemoveAndAddComponentsOfItsOwnObject) {
  GameObject& ship = Spawn("Ship", {"a", "b"});
  ship.GetComponent<Recorder>()->onDestroy = [](Recorder& self) {
    // The object is fetched before the component is removed from it. The handler then both shrinks
    // and grows the component list while it is being walked, and "b" must still get its OnDestroy.
    // "late" joins a destroyed object and is never even created.
    GameObject& owner = self.Object();
    owner.RemoveComponent(self);
    AddRecorder(owner, "late");
  };
  world_.Destroy(ship);
  Frames(2);
  EXPECT_THAT(Only({"Destroy"}), ElementsAre("a.Destroy", "b.Destroy"));
  EXPECT_THAT(Of("late"), IsEmpty());
  EXPECT_EQ(world_.ObjectCount(), 0u);
}

TEST_F(WorldTest, DelayedDestroyCountsGameTimeAndStandsStillAtTimeScaleZero) {
  GameObject& ship = Spawn("Ship", {"a"});
  Ref<GameObject> handle(&ship);
  // Three frames of 0.0625 make 0.1875 seconds, short of 0.25. The twenty frames at scale 0 would
  // add 1.25 seconds of real time but count for nothing. One more frame at scale 1 reaches exactly
  // 0.25. These fractions are exact in binary, so no rounding blurs the limit.
  world_.Destroy(ship, 0.25);
  Frames(3, 0.0625);
  EXPECT_TRUE(handle);
  engine_.GetClock().SetTimeScale(0);
  Frames(20, 0.0625);
  EXPECT_TRUE(handle);
  engine_.GetClock().SetTimeScale(1);
  Frames(1, 0.0625);
  EXPECT_FALSE(handle);
  EXPECT_THAT(Only({"Destroy"}), ElementsAre("a.Destroy"));
  EXPECT_EQ(world_.ObjectCount(), 0u);
}

TEST_F(WorldTest, ReplacingTheSceneDestroysNonSurvivorsWithTheirHandlers) {
  GameObject& level = Spawn("Level", {"level"});
  level.AddChild(Detached("Child", {"child"}));
  GameObject& manager = Spawn("Manager", {"manager"});
  world_.SurviveSceneLoads(manager);
  Ref<GameObject> levelHandle(&level);
  Frames(1);
  Take();

  // Here Destroy handlers and the freeing of memory do not wait for the end of a frame: both are
  // done when the call returns. All Disable handlers run before the first Destroy handler, so no
  // object is gone while another is still being switched off.
  world_.ReplaceActiveScene("Next");
  EXPECT_THAT(Take(),
              ElementsAre("level.Disable", "child.Disable", "level.Destroy", "child.Destroy"));
  EXPECT_FALSE(levelHandle);
  EXPECT_EQ(world_.ActiveSceneName(), "Next");
  EXPECT_EQ(world_.ObjectCount(), 1u);
  Frames(1);
  EXPECT_THAT(Only({"Frame"}), ElementsAre("manager.Frame"));
}

TEST_F(WorldTest, SurvivorsKeepTheirRoutinesAndDelayedCallsAcrossSceneLoads) {
  GameObject& manager = Spawn("Manager", {"manager"});
  Recorder& recorder = *manager.GetComponent<Recorder>();
  world_.SurviveSceneLoads(manager);
  // The recorder is passed as a parameter and not captured. The lambda is a temporary that dies
  // with this statement, while the suspended coroutine lives on: captures would dangle, but
  // parameters are kept in the coroutine's own frame.
  recorder.StartRoutine([](Recorder& writer) -> Routine {
    co_await WaitForSeconds(0.125f);
    writer.Write("resumed");
  }(recorder));
  recorder.Invoke("Ping", 0.125f);
  // Half of the 0.125 seconds passes before the scene change and half after it. Both waits end on
  // time only if the change neither drops nor restarts them.
  Frames(1, 0.0625);
  world_.ReplaceActiveScene("Next");
  Frames(1, 0.0625);
  EXPECT_THAT(Only({"resumed", "Ping"}), ElementsAre("manager.resumed", "manager.Ping"));
}

TEST_F(WorldTest, DestroyingEverythingEndsTheSurvivorsToo) {
  Spawn("Level", {"level"});
  GameObject& manager = Spawn("Manager", {"manager"});
  world_.SurviveSceneLoads(manager);
  Take();
  // Unlike a scene change, this ignores the survival mark. The order stays the same: all Disable
  // handlers first, then all Destroy handlers, scene objects before survivors.
  world_.DestroyAll();
  EXPECT_THAT(Take(),
              ElementsAre("level.Disable", "manager.Disable", "level.Destroy", "manager.Destroy"));
  EXPECT_EQ(world_.ObjectCount(), 0u);
}

TEST_F(WorldTest, MarkingAChildToSurviveMarksItsWholeTree) {
  GameObject& root = Spawn("Root", {"root"});
  GameObject& child = root.AddChild(Detached("Child", {"child"}));
  // The mark has to climb to the root. If only the child were kept, its parent would be destroyed
  // and would take the child with it.
  world_.SurviveSceneLoads(child);
  Spawn("Level", {"level"});
  Take();
  world_.ReplaceActiveScene("Next");
  EXPECT_THAT(Take(), ElementsAre("level.Disable", "level.Destroy"));
  EXPECT_EQ(child.Parent(), &root);
  EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(WorldTest, ObjectMovedToTheTopOfASurvivingTreeStillSurvives) {
  GameObject& root = Spawn("Root");
  GameObject& child = root.AddChild(Detached("Child", {"child"}));
  world_.SurviveSceneLoads(root);
  // Only the root was marked by the call, so the child must carry the survival along when it
  // becomes a root itself. The log is not emptied in this test, so a Disable or Destroy of the
  // child would show below.
  child.SetParent(nullptr);
  world_.ReplaceActiveScene("Next");
  EXPECT_THAT(Of("child"), ElementsAre("child.Create", "child.Enable"));
}

TEST_F(WorldTest, FindFirstComponentSearchesTheSceneInHierarchyOrderThenSurvivors) {
  GameObject& survivor = Spawn("Survivor");
  Marker& survivorMarker = *survivor.AddComponent<Marker>();
  // Spawned first but marked as a survivor, so its marker must be found last, after all active
  // objects of the scene.
  world_.SurviveSceneLoads(survivor);

  GameObject& root = Spawn("Root");
  GameObject& hidden = root.AddChild(Detached("Hidden"));
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  GameObject& branch = root.AddChild(Detached("Branch"));
  GameObject& deep = branch.AddChild(Detached("Deep"));
  Marker& deepMarker = *deep.AddComponent<Marker>();
  GameObject& after = root.AddChild(Detached("After"));
  after.AddComponent<Marker>();

  // Hidden comes first in sibling order but is inactive. Deep wins over After because the search
  // goes down a branch before it moves on to the next sibling.
  EXPECT_EQ(world_.FindFirstComponent<Marker>(), &deepMarker);
  deep.SetActive(false);
  EXPECT_EQ(world_.FindFirstComponent<Marker>(), after.GetComponent<Marker>());
  // Switching off the root hides After as well, although After's own flag is still on. The search
  // goes by activity in the hierarchy.
  root.SetActive(false);
  EXPECT_EQ(world_.FindFirstComponent<Marker>(), &survivorMarker);
  survivorMarker.SetEnabled(false);  // the component's own flag does not matter
  EXPECT_EQ(world_.FindFirstComponent<Marker>(), &survivorMarker);
  survivor.SetActive(false);
  EXPECT_EQ(world_.FindFirstComponent<Marker>(), nullptr);
}

TEST_F(WorldTest, TagSearchesSeeATagWriteAtOnceAndSkipInactiveObjects) {
  GameObject& a = Spawn("A");
  GameObject& b = Spawn("B");
  GameObject& bChild = b.AddChild(Detached("BChild"));
  GameObject& c = Spawn("C");
  EXPECT_EQ(world_.FindWithTag(enemy_), nullptr);

  // Tagged in the order C, BChild, A on purpose. The searches must answer in hierarchy order, so
  // an index filled in order of writing would have to be sorted.
  c.SetTag("Enemy");
  bChild.SetTag("Enemy");
  a.SetTag("Enemy");
  EXPECT_EQ(world_.FindWithTag(enemy_), &a);
  std::vector<GameObject*> all;
  world_.FindAllWithTag(enemy_, all);
  EXPECT_THAT(all, ElementsAre(&a, &bChild, &c));

  a.SetTag("Untagged");
  // BChild keeps its tag and its own active flag, but drops out because its parent is inactive. A
  // drops out through its tag, which leaves C alone.
  b.SetActive(false);
  all.clear();
  world_.FindAllWithTag(enemy_, all);
  EXPECT_THAT(all, ElementsAre(&c));
  EXPECT_EQ(world_.FindWithTag(enemy_), &c);
}

TEST_F(WorldTest, CopyPointsItsOwnReferencesIntoItselfAndKeepsReferencesToOutside) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  GameObject& first = world_.Instantiate(*turret);
  // The second copy shows that references lead into the copy at hand, and not into the template or
  // the copy made before it.
  GameObject& second = world_.Instantiate(*turret);

  for (GameObject* copy : {&first, &second}) {
    GameObject& barrel = *copy->FindChild("Barrel");
    const Aimer& aimer = *copy->GetComponent<Aimer>();
    EXPECT_EQ(copy->Name(), "Turret");
    EXPECT_EQ(aimer.target.Get(), &barrel);
    EXPECT_EQ(aimer.sight.Get(), barrel.GetComponent<Marker>());
    EXPECT_EQ(aimer.outside.Get(), &outside);
    ASSERT_EQ(aimer.route.size(), 3u);
    EXPECT_EQ(aimer.route[0].Get(), copy);
    EXPECT_EQ(aimer.route[1].Get(), &barrel);
    EXPECT_EQ(aimer.route[2].Get(), &outside);
  }
  // Copying must only read the template. Had it redirected the references of the source, the
  // template's aimer would now point at a barrel in one of the copies.
  const GameObject& source = turret->Root();
  EXPECT_EQ(source.GetComponent<Aimer>()->target.Get(), source.Child(0));
}

TEST_F(WorldTest, CopyExistsWholeBeforeItsFirstCreatedHandlerAndReturnsWithHandlersRun) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  GameObject* foundByTag = nullptr;
  Marker* foundByType = nullptr;
  // Set on the template's recorder and carried over to the copy, where it runs. The template is
  // not part of the world, so the searches can find only the copy's own barrel and marker, and
  // these must exist although their Create handlers come later.
  turret->Root().GetComponent<Recorder>()->onCreate = [&](Recorder&) {
    foundByTag = world_.FindWithTag(enemy_);
    foundByType = world_.FindFirstComponent<Marker>();
  };
  Take();

  GameObject& copy = world_.Instantiate(*turret);
  EXPECT_THAT(Take(),
              ElementsAre("turret.Create", "turret.Enable", "barrel.Create", "barrel.Enable"));
  EXPECT_EQ(foundByTag, copy.Child(0));
  EXPECT_EQ(foundByType, copy.Child(0)->GetComponent<Marker>());
}

TEST_F(WorldTest, CopyIsPlacedBeforeItsCreatedHandlersRun) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  Vec3 seen;
  float seenRotation = 0;
  // Reads the pose inside the very first handler. If the copy were placed after its handlers had
  // run, this would see the template's stored pose and not the one passed in.
  turret->Root().GetComponent<Recorder>()->onCreate = [&](Recorder& self) {
    seen = self.GetTransform().Position();
    seenRotation = self.GetTransform().Rotation();
  };
  world_.Instantiate(*turret, Vec3{4, 5, 0}, 30.0f);
  EXPECT_EQ(seen, (Vec3{4, 5, 0}));
  EXPECT_FLOAT_EQ(seenRotation, 30);
}

TEST_F(WorldTest, CopyUnderAParentKeepsItsLocalPose) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  turret->Root().GetTransform().SetLocalPosition({1, 2, 0});
  GameObject& canvas = Spawn("Canvas");
  canvas.GetTransform().SetPosition({10, 20, 0});
  // Leaving out position and rotation keeps the stored pose, read as local to the new parent: (1,
  // 2, 0) under a canvas at (10, 20, 0) ends up at (11, 22, 0).
  GameObject& copy = world_.Instantiate(*turret, std::nullopt, std::nullopt, &canvas);
  EXPECT_EQ(copy.Parent(), &canvas);
  EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(copy.GetTransform().Position(), (Vec3{11, 22, 0}));
}

TEST_F(WorldTest, CopyOfATemplateStoredInactiveWaitsForActivation) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  // The copy takes over the inactive flag of the template's root, and that holds back even Create
  // for the whole tree. The barrel's tag is not found either, since its parent is inactive.
  // SetActive(true) later runs Create and Enable inside the call.
  turret->Root().SetActive(false);
  Take();
  GameObject& copy = world_.Instantiate(*turret);
  Frames(2);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(world_.FindWithTag(enemy_), nullptr);

  copy.SetActive(true);
  EXPECT_THAT(Take(),
              ElementsAre("turret.Create", "turret.Enable", "barrel.Create", "barrel.Enable"));
}

// Where a copy is made, and the first frame at whose end it is shown (frames count from 1,
// the first one run once the maker is in place).
enum class MadeIn { BetweenFrames, AStartHandler, APhysicsStepHandler, AFrameHandler };

struct ShownCase {
  const char* name;
  MadeIn where;
  int firstShownFrame;
};

class CopyShownTest : public WorldTest, public ::testing::WithParamInterface<ShownCase> {
 protected:
  // Lists the names the world reports as shown, children included, so the test can look for the
  // turret and its barrel separately.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    world_.ForEachShownObject([&](GameObject& object) { names.push_back(object.Name()); });
    return names;
  }
};

TEST_P(CopyShownTest, IsShownWithItsChildrenFromTheFirstFrameEndAfterTheirStarts) {
  const ShownCase& c = GetParam();
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  GameObject* copy = nullptr;
  const Recorder::Action make = [&](Recorder&) {
    // The handler stays set and runs again in later frames. The check keeps it to a single copy.
    if (!copy) copy = &world_.Instantiate(*turret);
  };
  if (c.where == MadeIn::AStartHandler) {
    // This maker must not have started yet, so it is adopted without running a frame. The other
    // makers get one frame first, which puts their own Start behind them before frame 1 is
    // counted.
    auto maker = Detached("Maker", {"maker"});
    maker->GetComponent<Recorder>()->onStart = make;
    world_.Adopt(std::move(maker));
  } else {
    Recorder& maker = *Spawn("Maker", {"maker"}).GetComponent<Recorder>();
    Frames(1, kStepFrame);
    if (c.where == MadeIn::BetweenFrames) copy = &world_.Instantiate(*turret);
    if (c.where == MadeIn::APhysicsStepHandler) maker.onPhysicsStep = make;
    if (c.where == MadeIn::AFrameHandler) maker.onFrame = make;
  }
  Take();

  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Frames(1, kStepFrame);
    ASSERT_NE(copy, nullptr);
    const std::vector<std::string> shown = Shown();
    const bool turretShown = std::ranges::find(shown, "Turret") != shown.end();
    const bool barrelShown = std::ranges::find(shown, "Barrel") != shown.end();
    EXPECT_EQ(turretShown, frame >= c.firstShownFrame);
    EXPECT_EQ(barrelShown, turretShown) << "a child waits with its copy";
    EXPECT_EQ(world_.IsShown(*copy), turretShown);
    if (turretShown) {
      // The log is not emptied inside the loop, so the Start lines of an earlier frame still
      // count.
      EXPECT_THAT(log_.Lines(), ::testing::IsSupersetOf({"turret.Start", "barrel.Start"}));
    }
  }
}

// A copy made before frame 1 starts in it and is shown at its end. A copy made during frame 1,
// even by a start handler, gets its Start in frame 2 and is shown only then.
INSTANTIATE_TEST_SUITE_P(Makers, CopyShownTest,
                         ::testing::Values(ShownCase{"BetweenFrames", MadeIn::BetweenFrames, 1},
                                           ShownCase{"InAStartHandler", MadeIn::AStartHandler, 2},
                                           ShownCase{"InAPhysicsStepHandler",
                                                     MadeIn::APhysicsStepHandler, 2},
                                           ShownCase{"InAFrameHandler", MadeIn::AFrameHandler, 2}),
                         CaseName());

TEST_F(WorldTest, AnObjectMadeEmptyIsShownAtOnceComponentsAddedOrNot) {
  GameObject& bare = world_.CreateObject("Bare");
  // Its Start is still pending, as no frame runs in this test. Only copies wait for their Start;
  // an object from CreateObject is shown regardless.
  AddRecorder(bare, "late");
  EXPECT_TRUE(world_.IsShown(bare));
  bool found = false;
  world_.ForEachShownObject([&](GameObject& object) { found |= &object == &bare; });
  EXPECT_TRUE(found);
}

TEST_F(WorldTest, AnObjectMovedUnderACopyNotShownYetWaitsWithIt) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  GameObject& old = world_.CreateObject("Old");
  GameObject& copy = world_.Instantiate(*turret);
  old.SetParent(&copy);
  // Asks by walking the shown objects, which takes the parents into account. IsShown answers for
  // the object alone, so the two differ for as long as the copy above `old` is waiting.
  const auto shownOld = [&] {
    bool found = false;
    world_.ForEachShownObject([&](GameObject& object) { found |= &object == &old; });
    return found;
  };
  EXPECT_TRUE(world_.IsShown(old)) << "itself";
  EXPECT_FALSE(shownOld());
  Frames(1, kStepFrame);
  EXPECT_TRUE(shownOld());
}

TEST_F(WorldTest, TreesTakenInTogetherAllExistBeforeTheFirstCreatedHandler) {
  auto first = Detached("First", {"first"});
  auto second = Detached("Second");
  GameObject& point = second->AddChild(Detached("Point"));
  point.SetTag("Enemy");
  GameObject* found = nullptr;
  first->GetComponent<Recorder>()->onCreate = [&](Recorder&) {
    found = world_.FindWithTag(enemy_);
  };
  std::vector<std::unique_ptr<GameObject>> roots;
  roots.push_back(std::move(first));
  roots.push_back(std::move(second));
  // The handler in the first tree looks for an object in the second. Adopting the trees one after
  // the other would run it too early and leave `found` null.
  world_.AdoptAll(std::move(roots));
  EXPECT_EQ(found, &point);
}

TEST_F(WorldTest, DetachedCopyIsInertUntilTakenIn) {
  GameObject& outside = Spawn("Outside");
  const auto turret = Turret(outside);
  Take();
  // Called without a world. References are already redirected into the copy at this point, but no
  // handler runs until Adopt.
  std::unique_ptr<GameObject> copy = World::CopyDetached(turret->Root());
  EXPECT_EQ(copy->GetComponent<Aimer>()->target.Get(), copy->Child(0));
  EXPECT_THAT(Take(), IsEmpty());
  world_.Adopt(std::move(copy));
  EXPECT_THAT(Only({"Create"}), ElementsAre("turret.Create", "barrel.Create"));
}

TEST_F(WorldTest, UnknownTagIsRefusedAndTheOldTagKept) {
  GameObject& a = Spawn("A");
  a.SetTag("Player");
  // Setting a tag by plain text follows the same rule as setting it by ProjectTag: an undefined
  // name changes nothing.
  a.SetTag("NoSuchTag");
  EXPECT_EQ(a.TagName(), "Player");
}

// Writes what it is told of focus and pause.
class FocusLog : public Component {
 public:
  void OnFocusChanged(bool hasFocus) override { told.push_back(hasFocus ? "focus" : "no focus"); }
  void OnPauseChanged(bool paused) override { told.push_back(paused ? "pause" : "resume"); }
  std::vector<std::string> told;
};

TEST_F(WorldTest, FocusAndPauseReachOnlyEnabledComponentsOfActiveObjects) {
  auto& shown = *Spawn("Shown").AddComponent<FocusLog>();
  auto& disabled = *Spawn("Disabled").AddComponent<FocusLog>();
  // The two silent cases are opposites: here the component is off on an active object, while below
  // the component stays on but its object is inactive. Either one is enough to block the
  // broadcast.
  disabled.SetEnabled(false);
  GameObject& hidden = Spawn("Hidden");
  auto& inactive = *hidden.AddComponent<FocusLog>();
  hidden.SetActive(false);

  world_.BroadcastFocus(false);
  world_.BroadcastPause(true);
  world_.BroadcastPause(false);
  world_.BroadcastFocus(true);
  EXPECT_THAT(shown.told, ElementsAre("no focus", "pause", "resume", "focus"));
  EXPECT_THAT(disabled.told, IsEmpty());
  EXPECT_THAT(inactive.told, IsEmpty());
}

}  // namespace
}  // namespace meteors::testing
