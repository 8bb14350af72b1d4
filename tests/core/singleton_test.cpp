/*
 * Checks how Singleton and PersistentSingleton keep one component of a type per world. The first
 * component created takes the slot, and a later one has its whole object destroyed at the end of
 * the frame. Instance returns the live holder if there is one, otherwise a component found on an
 * active object, otherwise one on a new object named after the type. A scene-scoped holder dies
 * with its scene while a persistent one stays. Tests use Ref handles to see whether something has
 * died, because a raw pointer cannot tell.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/persistent_singleton.h"
#include "platform/runtime/engine.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "support/lifecycle_recorder.h"

namespace meteors {
namespace {

using testing::Recorder;
using testing::RecorderLog;

// Differs from the values the tests assign (42, 1 and 3), so reading 7 proves that an instance is
// fresh and has not inherited state.
constexpr int kDefaultValue = 7;

class LevelManager : public Singleton<LevelManager> {
 public:
  int value = kDefaultValue;
  int ownCreationWork = 0;

  // The base step comes first and settles who holds the slot. It returns normally for a duplicate
  // too, so the work after it still runs there, and the counter makes that visible.
  void OnCreate() override {
    Singleton::OnCreate();
    ++ownCreationWork;
  }
};

class RunManager : public PersistentSingleton<RunManager> {
 public:
  int value = kDefaultValue;
};

// Reads LevelManager::Instance from its creation step, before the components after it
// on the same object have had theirs.
class EarlyReader : public Component {
 public:
  LevelManager* seen = nullptr;
  void OnCreate() override { seen = &LevelManager::Instance(GetWorld()); }
};

double OneFrame() { return 1.0 / 60; }

// Components are created in the order they were added, so the reader asks for the instance while
// the manager beside it has not had its creation step.
std::unique_ptr<Template> ReaderThenManagerTemplate() {
  auto root = std::make_unique<GameObject>("ReaderThenManager");
  root->AddComponent<EarlyReader>();
  root->AddComponent<LevelManager>();
  return std::make_unique<Template>(std::move(root));
}

TEST(SingletonTest, FirstCreatedKeepsTheSlotAndTheDuplicateObjectGoesAtTheEndOfTheFrame) {
  Engine engine;
  World& world = engine.GetWorld();
  RecorderLog log;
  LevelManager* first = world.CreateObject("First").AddComponent<LevelManager>();

  GameObject& second = world.CreateObject("Second");
  second.SetActive(false);  // so that the neighbour logs from its creation on
  second.AddComponent<Recorder>()->label = "neighbour";
  LevelManager* duplicate = second.AddComponent<LevelManager>();
  const Ref<LevelManager> duplicateHandle(duplicate);
  // Activation creates the components in order: the neighbour gets Create and Enable, then the
  // manager finds the slot taken and dooms the object, which gives the neighbour its Disable.
  second.SetActive(true);

  EXPECT_EQ(&LevelManager::Instance(world), first);
  EXPECT_FALSE(duplicateHandle);
  // The handle already reads as dead, but the object stays in the world until the frame ends, so
  // the raw pointer can still be read here.
  EXPECT_EQ(duplicate->ownCreationWork, 1) << "a duplicate still does its own creation work";
  EXPECT_EQ(world.ObjectCount(), 2u) << "removed at the end of the frame, not at once";
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"neighbour.Create", "neighbour.Enable",
                                                   "neighbour.Disable"}));

  engine.RunFrame(OneFrame());

  EXPECT_EQ(world.ObjectCount(), 1u);
  // Destroy reaches the neighbour with the removal at the end of the frame and not together with
  // its Disable.
  EXPECT_EQ(log.Lines().back(), "neighbour.Destroy");
  EXPECT_EQ(&LevelManager::Instance(world), first);
}

TEST(SingletonTest, PersistentCopyInALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
  Engine engine;
  World& world = engine.GetWorld();
  world.ReplaceActiveScene("MainMenu");
  RunManager* original = world.CreateObject("Managers").AddComponent<RunManager>();
  original->value = 42;

  world.ReplaceActiveScene("Level");
  ASSERT_FALSE(original->Object().IsDestroyed()) << "the first copy survives scene loads";

  // Returning to the first scene is where a persistent manager meets its copy: the scene's own
  // objects are made anew while the original is still alive.
  world.ReplaceActiveScene("MainMenu");
  GameObject& copyObject = world.CreateObject("Managers");
  // Added before the manager, so it is already running when the duplicate is detected and has to
  // be taken down with it.
  const Ref<Recorder> neighbourHandle(copyObject.AddComponent<Recorder>());
  copyObject.AddComponent<RunManager>();
  engine.RunFrame(OneFrame());

  EXPECT_FALSE(neighbourHandle) << "the copy's other components go with it";
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_EQ(&RunManager::Instance(world), original);
  EXPECT_EQ(RunManager::Instance(world).value, 42);
}

TEST(SingletonTest, InstanceAfterTheSceneWasUnloadedCreatesAFreshObjectNamedAfterTheType) {
  Engine engine;
  World& world = engine.GetWorld();
  LevelManager* old = world.CreateObject("Level Managers").AddComponent<LevelManager>();
  // A changed value would show up below if the new instance took over anything from the old one,
  // which must not be touched after the scene is replaced.
  old->value = 42;
  world.ReplaceActiveScene("Shop");
  // Read after the scene change, so that the difference counts just what Instance itself makes.
  const std::size_t createdBefore = world.ObjectsCreated();

  LevelManager& fresh = LevelManager::Instance(world);

  EXPECT_EQ(world.ObjectsCreated(), createdBefore + 1);
  EXPECT_EQ(fresh.Object().Name(), "LevelManager");
  EXPECT_EQ(fresh.value, kDefaultValue);
  EXPECT_EQ(&LevelManager::Instance(world), &fresh);
}

TEST(SingletonTest, InstanceCreatedForAPersistentTypeSurvivesSceneLoads) {
  Engine engine;
  World& world = engine.GetWorld();
  // No scene placed this one. Instance makes it, and the new object has to be kept across loads
  // just like a placed one.
  RunManager& created = RunManager::Instance(world);
  created.value = 3;

  world.ReplaceActiveScene("Level");

  EXPECT_EQ(&RunManager::Instance(world), &created);
  EXPECT_EQ(created.Object().Name(), "RunManager");
  EXPECT_EQ(RunManager::Instance(world).value, 3);
}

TEST(SingletonTest, NextScenesComponentReplacesTheDeadReferenceOfTheUnloadedScene) {
  Engine engine;
  World& world = engine.GetWorld();
  world.ReplaceActiveScene("Level");
  LevelManager* first = world.CreateObject("Level Managers").AddComponent<LevelManager>();
  first->value = 1;
  const Ref<LevelManager> firstHandle(first);

  world.ReplaceActiveScene("Level");
  ASSERT_FALSE(firstHandle) << "a scene-scoped instance dies with its scene";
  LevelManager* second = world.CreateObject("Level Managers").AddComponent<LevelManager>();
  // Gives a wrongly detected duplicate the chance to be removed before the checks.
  engine.RunFrame(OneFrame());

  EXPECT_FALSE(second->Object().IsDestroyed()) << "a dead reference does not count as held";
  EXPECT_EQ(&LevelManager::Instance(world), second);
  EXPECT_EQ(second->value, kDefaultValue);
}

TEST(SingletonTest, InstanceDoesNotFindAComponentOnAnInactiveObject) {
  Engine engine;
  World& world = engine.GetWorld();
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  // On an inactive object the creation step waits, so this component has not claimed the slot, and
  // the search passes it over as well.
  LevelManager* asleep = hidden.AddComponent<LevelManager>();

  LevelManager& created = LevelManager::Instance(world);

  EXPECT_NE(&created, asleep);
  EXPECT_EQ(created.Object().Name(), "LevelManager");
  // Runs the delayed creation step, which now finds the slot held by the created instance.
  hidden.SetActive(true);
  EXPECT_TRUE(hidden.IsDestroyed()) << "woken later, it meets the held instance and goes";
  EXPECT_EQ(&LevelManager::Instance(world), &created);
}

TEST(SingletonTest, InstanceWithALiveOneHeldNeitherSearchesNorCreates) {
  Engine engine;
  World& world = engine.GetWorld();
  // The copy made below comes first in search order, ahead of the held instance.
  GameObject& earlier = world.CreateObject("Earlier");
  LevelManager* held = world.CreateObject("Held").AddComponent<LevelManager>();
  const auto source = ReaderThenManagerTemplate();
  const std::size_t createdBefore = world.ObjectsCreated();

  // Placed under Earlier, the copy's manager precedes the held one in search order. A search would
  // therefore return the wrong component, and `seen` would show it.
  GameObject& copy = world.Instantiate(*source, std::nullopt, std::nullopt, &earlier);

  EXPECT_EQ(copy.GetComponent<EarlyReader>()->seen, held);
  EXPECT_EQ(world.ObjectsCreated(), createdBefore + 1) << "only the copy itself";
  EXPECT_TRUE(copy.IsDestroyed()) << "the copy's manager is a duplicate";
  EXPECT_EQ(&LevelManager::Instance(world), held);
}

TEST(SingletonTest, ComponentFoundByInstanceBeforeItsCreationStepKeepsItsRegistration) {
  Engine engine;
  World& world = engine.GetWorld();
  const auto source = ReaderThenManagerTemplate();

  // The slot is empty here, so the reader's call finds the manager by searching and registers it
  // before its creation step. That step then meets itself in the slot and must not take itself for
  // a duplicate.
  GameObject& copy = world.Instantiate(*source);
  LevelManager* manager = copy.GetComponent<LevelManager>();
  engine.RunFrame(OneFrame());

  EXPECT_EQ(copy.GetComponent<EarlyReader>()->seen, manager);
  EXPECT_FALSE(copy.IsDestroyed());
  EXPECT_EQ(&LevelManager::Instance(world), manager);
  EXPECT_EQ(manager->ownCreationWork, 1);
}

TEST(SingletonTest, EachWorldHasItsOwnInstance) {
  Engine first;
  Engine second;
  LevelManager* held = first.GetWorld().CreateObject("Held").AddComponent<LevelManager>();

  // The first world's holder must count neither as this world's instance nor as a reason to remove
  // the new one.
  LevelManager& other = LevelManager::Instance(second.GetWorld());

  EXPECT_NE(&other, held);
  EXPECT_EQ(other.Object().GetWorld(), &second.GetWorld()) << "made in the world asked";
  EXPECT_FALSE(other.Object().IsDestroyed()) << "no duplicate of the other world's";
  EXPECT_EQ(LevelManager::Present(first.GetWorld()), held);
  EXPECT_EQ(&LevelManager::Instance(second.GetWorld()), &other);
}

}  // namespace
}  // namespace meteors
