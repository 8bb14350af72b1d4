/*
 * Checks how GamePoolObjectUtility hands out, takes back and replaces pooled copies of a template.
 * The fixture gives each test a new engine and forgets earlier pools; tests then spawn copies of a
 * small template and compare addresses to tell a reused object from a new one. RecycleProbe writes
 * enabling and recycling calls, with the object's x at that moment, into the fixture's log, so the
 * order of steps can be compared as well as their effect. The pools and the probe's log pointer
 * are reached statically and outlast a single test, which is why the fixture resets both.
 */
#include "core/game_pool_object_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object_pool.h"
#include "core/recycle_game_object.h"
#include "core/recycle_probe.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"

namespace meteors {
namespace {

using testing::RecycleProbe;
using Log = std::vector<std::string>;

// With `pooled` false the sole difference is the absent RecycleGameObject, which is what makes
// Instantiate and Destroy treat a copy as an ordinary object. The child makes one copy count as
// two objects in the world.
std::unique_ptr<Template> RockTemplate(bool pooled) {
  auto root = std::make_unique<GameObject>("Rock");
  if (pooled) root->AddComponent<RecycleGameObject>();
  root->AddComponent<RecycleProbe>();
  root->AddChild(std::make_unique<GameObject>("Picture"));
  return std::make_unique<Template>(std::move(root));
}

// Members are built before the constructor body runs, so the log exists when the probe is pointed
// at it. ClearThePool takes no world: without it a pool made in one test could be looked up in the
// next, after its engine is gone.
class GamePoolObjectUtilityTest : public ::testing::Test {
 protected:
  GamePoolObjectUtilityTest() {
    GamePoolObjectUtility::ClearThePool();
    RecycleProbe::log = &log;
  }
  // Members die in reverse order, the log before the engine. The pointer is reset first, so a
  // handler called while the engine comes down cannot write into a dead vector.
  ~GamePoolObjectUtilityTest() override { RecycleProbe::log = nullptr; }

  // Giving each copy its own x lets the log tell instances apart: one standing at 4 logs
  // "probe:Enable@4".
  GameObject& Spawn(float x, float rotation = 0) {
    return GamePoolObjectUtility::Instantiate(engine.GetWorld(), rock.get(), {x, 0, 0}, rotation);
  }
  void RunFrame() { engine.RunFrame(1.0 / 60); }

  // Visits active objects alone, so instances put away and spares still waiting do not appear in
  // the result.
  std::vector<GameObject*> ObjectsNamed(const std::string& name) {
    std::vector<GameObject*> found;
    engine.GetWorld().ForEachActiveObject([&](GameObject& o) {
      if (o.Name() == name) found.push_back(&o);
    });
    return found;
  }

  Engine engine;
  Log log;
  std::unique_ptr<Template> rock = RockTemplate(true);
};

TEST_F(GamePoolObjectUtilityTest, ReusesTheLastInactiveInstanceOfTheScan) {
  GameObject& a = Spawn(1);
  Spawn(2);
  GameObject& c = Spawn(3);
  GamePoolObjectUtility::Destroy(a);
  GamePoolObjectUtility::Destroy(c);

  // Both a and c are free and c stands later in the pool, so it goes first. It is then in use
  // again, which leaves a for the next call.
  EXPECT_EQ(&Spawn(9), &c);
  EXPECT_EQ(&Spawn(9), &a);
}

TEST_F(GamePoolObjectUtilityTest, AnInstanceSwitchedOffWithoutDestroyIsReusedToo) {
  Spawn(1);
  GameObject& b = Spawn(2);
  Spawn(3);
  // Bypasses the utility, so no Shutdown is involved: being inactive is enough to count as free.
  b.SetActive(false);

  EXPECT_EQ(&Spawn(9), &b);
}

TEST_F(GamePoolObjectUtilityTest, AnInstanceWhoseRecycleComponentIsDisabledIsStillFound) {
  GameObject& a = Spawn(1);
  GameObject& b = Spawn(2);
  a.GetComponent<RecycleGameObject>()->SetEnabled(false);
  GamePoolObjectUtility::Destroy(b);
  GamePoolObjectUtility::Destroy(a);

  // b was put away before a and still comes out first, so the place in the pool decides and not
  // the time of the Destroy call.
  EXPECT_EQ(&Spawn(9), &b);
  EXPECT_EQ(&Spawn(9), &a);
  EXPECT_NE(&Spawn(9), &a) << "in use again, though its component was told nothing";
}

// Under an inactive pool object the instances' components get no handlers: one switched
// off there is free all the same, and one switched on there is in use.
TEST_F(GamePoolObjectUtilityTest, InstancesUnderAnInactivePoolObjectAreSeenAsTheyAre) {
  GameObject& a = Spawn(1);
  GameObject& b = Spawn(2);
  GameObject& pool = *a.Parent();
  // a and b keep their own active flag here although neither is active in the hierarchy any more.
  // The pool has to judge by that flag, or it would take both for free.
  pool.SetActive(false);
  a.SetActive(false);

  EXPECT_EQ(&Spawn(9), &a);
  // a was switched on by the previous call and b was never switched off, so nothing is free and a
  // new copy is needed.
  GameObject& fresh = Spawn(9);
  EXPECT_NE(&fresh, &a);
  EXPECT_NE(&fresh, &b);
  fresh.SetActive(false);
  EXPECT_EQ(&Spawn(9), &fresh) << "made under the inactive pool object";
  pool.SetActive(true);
  // a and fresh are both in use by now, so b is the one free instance once it has been destroyed.
  GamePoolObjectUtility::Destroy(b);
  EXPECT_EQ(&Spawn(9), &b);
}

TEST_F(GamePoolObjectUtilityTest, AnInstanceIsAddedUnderThePoolWhenEveryOneIsInUse) {
  GameObject& first = Spawn(1);
  GameObject& second = Spawn(2);

  ASSERT_NE(&first, &second);
  GameObject* pool = first.Parent();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Name(), "RockPool");
  EXPECT_EQ(second.Parent(), pool);
  // The list holds the instances in the order they were made, which is the order the reuse scan
  // depends on.
  const auto& instances = pool->GetComponent<ObjectPool>()->PoolInstances();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(&instances[0]->Object(), &first);
  EXPECT_EQ(&instances[1]->Object(), &second);
  EXPECT_EQ(second.GetTransform().Position().x, 2);
}

TEST_F(GamePoolObjectUtilityTest, DestroyPutsAPooledObjectAwayInPlaceAndInstantiateBringsItBack) {
  GameObject& rockObject = Spawn(4);
  const ObjectPool& pool = *rockObject.Parent()->GetComponent<ObjectPool>();
  RunFrame();

  GamePoolObjectUtility::Destroy(rockObject);
  // A removal would take effect at the end of a frame, so a frame has to pass before IsDestroyed
  // shows that the object was kept.
  RunFrame();

  EXPECT_FALSE(rockObject.IsDestroyed());
  EXPECT_FALSE(rockObject.ActiveSelf());
  // The old position stays while the object is put away, which is why the calls logged on its
  // return below carry 4 and not the new x, -6.
  EXPECT_EQ(rockObject.GetTransform().Position().x, 4);
  EXPECT_EQ(pool.PoolInstances().size(), 1u);

  log.clear();
  GameObject& again = Spawn(-6, 30);

  EXPECT_EQ(&again, &rockObject);
  EXPECT_TRUE(again.ActiveSelf());
  // Restart comes after the enabling and before the move.
  EXPECT_EQ(log, (Log{"probe:Enable@4", "probe:Restart@4"}));
  EXPECT_EQ(again.GetTransform().Position().x, -6);
  EXPECT_FLOAT_EQ(again.GetTransform().Rotation(), 30);
}

TEST_F(GamePoolObjectUtilityTest, DestroyTwiceLeavesItInactiveAndShutsItsComponentsDownTwice) {
  GameObject& rockObject = Spawn(0);
  log.clear();

  GamePoolObjectUtility::Destroy(rockObject);
  GamePoolObjectUtility::Destroy(rockObject);

  EXPECT_FALSE(rockObject.ActiveSelf());
  EXPECT_EQ(rockObject.GetComponent<RecycleProbe>()->shutdowns, 2);
  // The second call finds the object inactive already, so there is no second Disable, but Shutdown
  // runs again. A recyclable component must therefore bear repeated shutdowns.
  EXPECT_EQ(log, (Log{"probe:Disable@0", "probe:Shutdown@0", "probe:Shutdown@0"}));
}

TEST_F(GamePoolObjectUtilityTest, AnUnpooledTemplateIsCopiedAndDestroyedForGood) {
  const auto plain = RockTemplate(false);
  GameObject& copy =
      GamePoolObjectUtility::Instantiate(engine.GetWorld(), plain.get(), {5, 6, 7}, 45);
  // The handle turns false once the object is gone; the plain reference must not be used after the
  // frame below.
  const Ref<GameObject> handle(&copy);

  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_EQ(copy.GetTransform().Position().z, 7);
  EXPECT_FLOAT_EQ(copy.GetTransform().Rotation(), 45);
  EXPECT_TRUE(ObjectsNamed("RockPool").empty());

  const std::size_t before = engine.GetWorld().ObjectCount();
  GamePoolObjectUtility::Destroy(copy);
  EXPECT_EQ(engine.GetWorld().ObjectCount(), before) << "removed at the end of the frame";
  RunFrame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.GetWorld().ObjectCount(), before - 2) << "the copy and its child";
}

TEST_F(GamePoolObjectUtilityTest, AnInstanceDestroyedByOtherMeansIsSkipped) {
  GameObject& lost = Spawn(1);
  GameObject& kept = Spawn(2);
  const ObjectPool& pool = *kept.Parent()->GetComponent<ObjectPool>();
  GamePoolObjectUtility::Destroy(kept);
  // Goes round the utility, so the pool is not told and its list still holds an entry for the
  // destroyed object.
  engine.GetWorld().Destroy(lost);

  EXPECT_EQ(&Spawn(3), &kept);
  // kept is in use again, leaving the dead entry as the other candidate. It must be passed over,
  // so a third entry is added: lost, kept, fresh.
  GameObject& fresh = Spawn(4);
  RunFrame();

  EXPECT_FALSE(fresh.IsDestroyed());
  EXPECT_EQ(pool.PoolInstances().size(), 3u) << "the dead entry stays listed";
}

TEST_F(GamePoolObjectUtilityTest, AfterClearThePoolANewPoolObjectIsMadeBesideTheOldOne) {
  GameObject& old = Spawn(1);
  GamePoolObjectUtility::Destroy(old);

  GamePoolObjectUtility::ClearThePool();
  GameObject& fresh = Spawn(2);

  EXPECT_NE(&fresh, &old);
  // Clearing forgets the old pool object but leaves it in the world, so two active objects share
  // the name.
  EXPECT_EQ(ObjectsNamed("RockPool").size(), 2u);
  EXPECT_NE(fresh.Parent(), old.Parent());
}

TEST_F(GamePoolObjectUtilityTest, APoolThatLeftWithItsSceneIsReplacedAtItsNextUse) {
  // The returned reference is dropped on purpose, because the object goes with its scene on the
  // next line.
  Spawn(1);
  engine.GetWorld().ReplaceActiveScene("Level");

  GameObject& fresh = Spawn(2);

  EXPECT_FALSE(fresh.IsDestroyed());
  EXPECT_TRUE(fresh.ActiveInHierarchy());
  ASSERT_NE(fresh.Parent(), nullptr);
  EXPECT_EQ(fresh.Parent()->Name(), "RockPool");
  EXPECT_EQ(ObjectsNamed("RockPool").size(), 1u);
}

// The recycle component sits between the two probes to show that its own place does not limit
// which neighbours it reaches. Switching the object off and on also reaches the child, whereas
// Shutdown and Restart stop at the object's own components.
TEST_F(GamePoolObjectUtilityTest, RecyclingReachesOnlyTheObjectsOwnRecyclableComponentsInOrder) {
  auto root = std::make_unique<GameObject>("Pair");
  root->AddComponent<RecycleProbe>()->label = "first";
  root->AddComponent<RecycleGameObject>();
  root->AddComponent<RecycleProbe>()->label = "second";
  root->AddChild(std::make_unique<GameObject>("Child")).AddComponent<RecycleProbe>()->label =
      "child";
  const Template pair(std::move(root));

  GameObject& object = GamePoolObjectUtility::Instantiate(engine.GetWorld(), &pair, {0, 0, 0}, 0);
  log.clear();
  GamePoolObjectUtility::Destroy(object);
  GamePoolObjectUtility::Instantiate(engine.GetWorld(), &pair, {0, 0, 0}, 0);

  EXPECT_EQ(log, (Log{"first:Disable@0", "second:Disable@0", "child:Disable@0", "first:Shutdown@0",
                      "second:Shutdown@0", "first:Enable@0", "second:Enable@0", "child:Enable@0",
                      "first:Restart@0", "second:Restart@0"}));
}

// Stands for a tutorial component that removes its level twin as it is created.
class TwinRemover : public Component {
 public:
  // Stands after the probe in the template below, so it takes away a component listed earlier on
  // the same object.
  void OnCreate() override {
    if (auto* twin = GetComponent<RecycleProbe>()) Object().RemoveComponent(*twin);
  }
};

TEST_F(GamePoolObjectUtilityTest, AComponentRemovedWhileTheCopyIsCreatedIsNeverRecycled) {
  auto root = std::make_unique<GameObject>("Twin");
  root->AddComponent<RecycleGameObject>();
  root->AddComponent<RecycleProbe>()->label = "twin";
  root->AddComponent<TwinRemover>();
  const Template twin(std::move(root));

  GameObject& object = GamePoolObjectUtility::Instantiate(engine.GetWorld(), &twin, {0, 0, 0}, 0);
  RunFrame();
  log.clear();
  GamePoolObjectUtility::Destroy(object);
  GamePoolObjectUtility::Instantiate(engine.GetWorld(), &twin, {0, 0, 0}, 0);

  EXPECT_TRUE(object.GetComponent<RecycleGameObject>()->recycleComponents.empty());
  // Not even Disable or Enable is logged, since the probe has left the object altogether.
  EXPECT_EQ(log, Log{});
}

// Filled ahead, a pool hands out the copies a growing pool would make, in the same order
// and places, each enabled at first use and not before.
TEST_F(GamePoolObjectUtilityTest, AFilledPoolHandsOutItsSparesAsAGrowingPoolWouldMakeThem) {
  GamePoolObjectUtility::Fill(engine.GetWorld(), rock.get(), 3);
  RunFrame();
  EXPECT_TRUE(log.empty()) << "spares wait without handlers";
  EXPECT_TRUE(ObjectsNamed("Rock").empty());

  GameObject& first = Spawn(1);
  GameObject& second = Spawn(2);
  GamePoolObjectUtility::Destroy(first);
  GameObject& again = Spawn(5);

  EXPECT_EQ(&again, &first) << "a used, free instance comes before a spare";
  // Traced by spawn: first is enabled at 1, second at 2, then first is put away at 1 and comes
  // back still standing at 1, before its move to 5.
  EXPECT_EQ(log, (Log{"probe:Enable@1", "probe:Restart@1", "probe:Enable@2", "probe:Restart@2",
                      "probe:Disable@1", "probe:Shutdown@1", "probe:Enable@1", "probe:Restart@1"}));
  GameObject* pool = first.Parent();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Name(), "RockPool");
  const auto& instances = pool->GetComponent<ObjectPool>()->PoolInstances();
  // Three were filled and two handed out. A spare joins this list at its first use, so filling
  // ahead does not change the reuse order.
  ASSERT_EQ(instances.size(), 2u) << "the third copy is still a spare";
  EXPECT_EQ(&instances[0]->Object(), &first);
  EXPECT_EQ(&instances[1]->Object(), &second);
  EXPECT_EQ(ObjectsNamed("Rock").size(), 2u);
}

TEST_F(GamePoolObjectUtilityTest, APoolUsedPastItsFilledSizeGrowsAsBefore) {
  GamePoolObjectUtility::Fill(engine.GetWorld(), rock.get(), 1);
  GameObject& first = Spawn(1);
  // The single spare went to the first call, so this one has to make a copy, under the same pool
  // object.
  GameObject& second = Spawn(2);

  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.Parent(), second.Parent());
  EXPECT_EQ(second.GetTransform().Position().x, 2);
  EXPECT_EQ(ObjectsNamed("Rock").size(), 2u);
}

TEST_F(GamePoolObjectUtilityTest, FillingAnUnpooledTemplateMakesNothing) {
  const std::unique_ptr<Template> plain = RockTemplate(false);
  const std::size_t before = engine.GetWorld().ObjectCount();

  GamePoolObjectUtility::Fill(engine.GetWorld(), plain.get(), 4);

  // An equal count shows that neither copies nor an empty pool object were made.
  EXPECT_EQ(engine.GetWorld().ObjectCount(), before);
}

}  // namespace
}  // namespace meteors
