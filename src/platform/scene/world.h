#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/copy_recycler.h"
#include "platform/scene/facilities.h"
#include "platform/scene/game_object.h"
#include "platform/scene/reference_remapper.h"

namespace meteors {

class Operation;
class Scheduler;
class Template;

// The loaded scenes: the active scene's root objects plus the objects that survive scene
// loads. It runs the lifecycle of every object and component in it.
//
// Decisions kept here:
//  - Created handlers run in hierarchy order (depth-first, parents before children), and
//    on one object in component order; each component's OnEnable follows its OnCreate.
//    A loaded scene or a copy exists whole, findable by tag and type, before the first
//    created handler runs: an activation change settles every object's active state
//    before any handler it causes, so a search may find components whose own created
//    handler is still to come. The same holds for deactivation: OnDisable handlers run
//    parents first, with the whole tree already inactive.
//  - OnStart runs at the start of the frame after the component was created or first
//    enabled, before that frame's physics steps, in creation order. A contact or trigger
//    that reaches an enabled component before then runs its OnStart first, so handlers
//    always find the companions OnStart looks up.
//  - Frame and physics-step handlers run in component creation order. Components created
//    during a pass wait for the next frame.
//  - An object that joins the world with components (a copy, a loaded scene) is shown,
//    drawn and touched, from the frame whose start pass comes after it joined, and its
//    descendants with it: what its OnStart handlers set up (a size, a text, a button shown)
//    is in place on the first frame drawn. An object made empty, whose components are added
//    one by one, is shown at once.
//  - Destroy takes the object out at once: its handles test empty, it leaves searches and
//    receives no further handler but the OnDisable delivered inside Destroy; its memory
//    and OnDestroy go at the end of the frame. A destroyed copy of a template keeps its
//    memory for the next copy of that template instead, which starts as a fresh copy.
//  - Searches cover the active scene, then the survivors, in hierarchy order, and find
//    objects active in the hierarchy only (a component's enabled flag does not matter).
//  - Marking a child object to survive scene loads marks its root. An object moved out
//    of a surviving tree to the roots keeps surviving; one moved under a scene object
//    goes with that scene.
class World {
 public:
  // Told when copies of a template are made ahead, with how many more live copies of the
  // tree to expect, so that the owner makes its own records for them ahead too.
  using CopiesAheadHook = std::function<void(const GameObject& root, std::size_t copies)>;

  explicit World(Scheduler& scheduler, Facilities facilities = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // What its components reach of the engine that owns it.
  const Facilities& GetFacilities() const { return facilities_; }
  // Those that come after the world: the platform's services, the sound device once open.
  // Each must outlive the world, or be unset before it goes.
  void SetServices(PlatformServices* services) { facilities_.services = services; }
  void SetAudioDevice(AudioDevice* device) { facilities_.audioDevice = device; }
  void SetCopiesAheadHook(CopiesAheadHook hook) { copiesAhead_ = std::move(hook); }

  // A new, empty, active root object in the active scene.
  GameObject& CreateObject(std::string name);
  // Copies the template into the active scene (under `parent` when given, keeping the
  // copy's local pose). Position and rotation are in place before any created handler
  // runs; the copy is returned with its created and enabled handlers already run. The
  // copy's objects keep the template's names.
  GameObject& Instantiate(const Template& source, std::optional<Vec3> position = std::nullopt,
                          std::optional<float> rotation = std::nullopt,
                          GameObject* parent = nullptr);
  // Makes inert copies of the template ahead, kept with the destroyed ones, until `count`
  // wait for later copies, and room to keep that many and for every kept copy to be live
  // at once: a level's peak of effects that are made and destroyed then needs no new memory.
  void KeepCopiesReady(const Template& source, std::size_t count);
  // Takes a detached tree (scene data, a copy) in as a root of the active scene.
  GameObject& Adopt(std::unique_ptr<GameObject> root);
  // Takes several trees in together: all of them exist before the first created handler.
  void AdoptAll(std::vector<std::unique_ptr<GameObject>> roots);
  // A detached, inert copy of a tree: references inside it point into the copy.
  static std::unique_ptr<GameObject> CopyDetached(const GameObject& source);
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, double delaySeconds);
  void SurviveSceneLoads(GameObject& object);

  // Destroys every object that does not survive scene loads, completely (handlers run and
  // memory goes now), and names the new active scene. Call it between frames only.
  void ReplaceActiveScene(std::string name);
  const std::string& ActiveSceneName() const { return activeSceneName_; }
  // Destroys every object, survivors included, completely: the application ends. The
  // engine calls it while its facilities are still there, so that handlers can reach them.
  void DestroyAll();

  template <class T>
  T* FindFirstComponent() const;
  GameObject* FindWithTag(const ProjectTag& tag) const;
  void FindAllWithTag(const ProjectTag& tag, std::vector<GameObject*>& out) const;
  // Every object active in the hierarchy, in search order.
  template <class F>
  void ForEachActiveObject(F&& visit) const;
  // The same, less the objects not shown yet and everything under them.
  template <class F>
  void ForEachShownObject(F&& visit) const;
  // The object itself; an ancestor's waiting hides it too (ForEachShownObject skips it).
  bool IsShown(const GameObject& object) const {
    return object.shownFromStartPass_ <= startPasses_;
  }

  // Frame phases, called by the engine in its frame order.
  void RunPendingStarts();
  // Runs the component's OnStart now if it is enabled and still waiting for it.
  void StartIfDue(Component& component);
  void RunPhysicsStepHandlers();
  void RunFrameHandlers();
  void BroadcastFocus(bool hasFocus);
  void BroadcastPause(bool paused);
  void FlushDestroyed();

  std::size_t ObjectCount() const { return objectCount_; }
  std::size_t ObjectsCreated() const { return objectsCreated_; }
  // Destroyed template copies whose memory waits for the next copy.
  std::size_t KeptCopies() const { return recycler_.KeptCount(); }

  // Lifecycle hooks used by GameObject and Component.
  // Moves the object under `parent` (or to the roots); the caller propagates activation.
  void Attach(GameObject& object, GameObject* parent);
  void ComponentAdded(Component& component);
  // Timed work on the world's scheduler: a routine the object owns (none on an object out
  // of the hierarchy), and a call of the component's operation later.
  void StartRoutine(GameObject& owner, Routine routine);
  void CallLater(Component& target, const Operation& operation, double seconds);
  void ComponentRemoved(Component& component);
  void Refresh(Component& component);
  // Settles the active state of the objects' whole trees first, then runs the handlers
  // of every component whose state changed, in hierarchy order.
  void PropagateActivation(GameObject& object);
  void PropagateActivation(std::span<GameObject* const> objects);
  // A detached tree joins the world: objects and components are registered, no handler
  // runs yet (PropagateActivation runs them).
  void Enter(GameObject& object);

 private:
  using Roots = std::vector<std::unique_ptr<GameObject>>;

  struct Entry {
    Component* component;
    LifetimeTable::Id id;
    bool Live() const { return LifetimeTable::IsLive(id); }
  };

  std::unique_ptr<GameObject> Detach(GameObject& object);
  void KillHandles(GameObject& object);
  void RemoveDeadComponents(GameObject& object);
  void SendDestroyed(GameObject& object);
  // Keeping copies for reuse is for frames; loads and the end free everything.
  void Flush(bool keepCopies);
  void Compact(std::vector<Entry>& list, bool Component::*needed);
  // The handler of every started, enabled component of the list that still needs it.
  template <void (Component::*Handler)(), bool Component::*Needed>
  void RunHandlers(const std::vector<Entry>& list);
  template <bool kShownOnly, class F>
  void Walk(F&& visit) const;
  void Broadcast(void (Component::*handler)(bool), bool value);
  void MarkActivation(GameObject& object);
  static std::unique_ptr<GameObject> CopyTree(const GameObject& source, ReferenceRemapper& map,
                                              CopyRecycler::Twins& twins);
  static void RemapReferences(const CopyRecycler::Twins& twins, ReferenceRemapper& map);
  // Points the references of a copy just made or taken back at its own parts, and marks it
  // a copy of `source`.
  void FinishCopy(GameObject& copy, const Template& source);

  Scheduler& scheduler_;
  Facilities facilities_;
  CopiesAheadHook copiesAhead_;
  Roots sceneRoots_;
  Roots survivorRoots_;
  std::string activeSceneName_;
  std::vector<Entry> frameHandlers_;
  std::vector<Entry> physicsHandlers_;
  std::vector<Entry> allComponents_;
  std::vector<Entry> pendingStarts_;
  std::vector<Entry> startsRunning_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> activationStack_;
  std::vector<GameObject*> objectsWithRemovedComponents_;
  // Scratch lists that keep their memory from frame to frame.
  std::vector<GameObject*> destroying_;
  std::vector<GameObject*> removingFrom_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  ReferenceRemapper copyMap_;
  CopyRecycler::Twins copyTwins_;
  CopyRecycler recycler_;
  std::size_t objectCount_ = 0;
  std::size_t objectsCreated_ = 0;
  // Start passes begun so far.
  std::uint64_t startPasses_ = 0;
  // The lists hold dead entries, or handler entries that no longer need calls.
  bool componentsDied_ = false;
  bool handlersDone_ = false;
};

template <bool kShownOnly, class F>
void World::Walk(F&& visit) const {
  auto walk = [&](auto& self, const GameObject& object) -> void {
    if (!object.ActiveInHierarchy()) return;
    if (kShownOnly && !IsShown(object)) return;
    visit(const_cast<GameObject&>(object));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
  };
  for (const auto& root : sceneRoots_) walk(walk, *root);
  for (const auto& root : survivorRoots_) walk(walk, *root);
}

template <class F>
void World::ForEachActiveObject(F&& visit) const {
  Walk<false>(std::forward<F>(visit));
}

template <class F>
void World::ForEachShownObject(F&& visit) const {
  Walk<true>(std::forward<F>(visit));
}

template <class T>
T* World::FindFirstComponent() const {
  T* found = nullptr;
  auto walk = [&](auto& self, const GameObject& object) -> bool {
    if (!object.ActiveInHierarchy()) return false;
    if ((found = object.GetComponent<T>())) return true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      if (self(self, *object.Child(i))) return true;
    }
    return false;
  };
  for (const auto& root : sceneRoots_) {
    if (walk(walk, *root)) return found;
  }
  for (const auto& root : survivorRoots_) {
    if (walk(walk, *root)) return found;
  }
  return nullptr;
}

}  // namespace meteors
