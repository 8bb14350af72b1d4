/*
 * Carries trees of objects from joining the world to being freed. A tree joins through Enter,
 * which registers its components, then PropagateActivation, which settles active flags and has
 * Refresh deliver the created, enable and disable calls. Refresh also queues first starts;
 * RunPendingStarts or StartIfDue delivers them, and frame and physics calls go only to started
 * components. Destroy marks and queues a tree, and Flush later detaches it, sends OnDestroy and
 * recycles or frees it. Handlers may call back in, so entries pair a pointer with a lifetime id,
 * and work queues are swapped out before they are walked.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <utility>

#include "platform/scene/operation.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"
#include "platform/time/scheduler.h"

namespace meteors {

namespace {
// A starting size, not a limit: the lists grow past it at the price of a reallocation.
constexpr std::size_t kInitialCapacity = 1024;
}  // namespace

World::World(Scheduler& scheduler, Facilities facilities)
    : scheduler_(scheduler), facilities_(facilities) {
  activationStack_.reserve(kInitialCapacity);
  frameHandlers_.reserve(kInitialCapacity);
  physicsHandlers_.reserve(kInitialCapacity);
  allComponents_.reserve(kInitialCapacity);
  pendingStarts_.reserve(kInitialCapacity);
  startsRunning_.reserve(kInitialCapacity);
  destroyQueue_.reserve(kInitialCapacity);
}

World::~World() { DestroyAll(); }

void World::DestroyAll() {
  // Indices: disable handlers may create objects, and those go too.
  for (auto* roots : {&sceneRoots_, &survivorRoots_}) {
    // Destroy marks and queues but does not take the root out of its list, so the index holds, and
    // rereading the size picks up roots that handlers append.
    for (std::size_t i = 0; i < roots->size(); ++i) Destroy(*(*roots)[i]);
  }
  Flush(false);
  recycler_.Clear();
}

GameObject& World::CreateObject(std::string name) {
  return Adopt(std::make_unique<GameObject>(std::move(name)));
}

// The root is in sceneRoots_ before any handler runs, because a handler that reparents it makes
// Detach look for it there.
GameObject& World::Adopt(std::unique_ptr<GameObject> root) {
  GameObject& object = *root;
  sceneRoots_.push_back(std::move(root));
  Enter(object);
  PropagateActivation(object);
  return object;
}

// Keeps its own list of raw pointers, since handlers may add to or reorder sceneRoots_. All trees
// are entered, then passed as one span, so that every active flag is settled before the first
// handler.
void World::AdoptAll(std::vector<std::unique_ptr<GameObject>> roots) {
  std::vector<GameObject*> adopted;
  adopted.reserve(roots.size());
  for (auto& root : roots) {
    adopted.push_back(root.get());
    sceneRoots_.push_back(std::move(root));
  }
  for (GameObject* root : adopted) Enter(*root);
  PropagateActivation(adopted);
}

// Copies the parts first and leaves references for RemapReferences: a field may point at a part
// not copied yet, so the map has to be complete first. The map gets objects and components, the
// twins list only components.
std::unique_ptr<GameObject> World::CopyTree(const GameObject& source, ReferenceRemapper& map,
                                            CopyRecycler::Twins& twins) {
  auto copy = std::make_unique<GameObject>(source.name_);
  copy->tag_ = source.tag_;
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  Transform& t = copy->transform_;
  t.localPosition_ = source.transform_.localPosition_;
  t.localRotation_ = source.transform_.localRotation_;
  t.localScale_ = source.transform_.localScale_;
  map.Add(&source, copy.get());
  copy->components_.reserve(source.components_.size());
  for (const auto& component : source.components_) {
    // A removed component stays in its owner's list until Flush sweeps it, so a copy has to pass
    // over it.
    if (component->removed_) continue;
    std::unique_ptr<Component> twin = component->type_->clone(*component);
    twin->type_ = component->type_;
    twin->owner_ = copy.get();
    map.Add(component.get(), twin.get());
    twins.emplace_back(component.get(), twin.get());
    copy->components_.push_back(std::move(twin));
  }
  copy->children_.reserve(source.children_.size());
  for (const auto& child : source.children_) {
    auto childCopy = CopyTree(*child, map, twins);
    childCopy->LinkParent(copy.get());
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

void World::RemapReferences(const CopyRecycler::Twins& twins, ReferenceRemapper& map) {
  for (const auto& [original, twin] : twins) {
    for (const FieldInfo& field : twin->type_->fields) {
      field.remap(twin->type_->self(*twin), map);
    }
  }
}

// Static, so it uses a map and twins of its own instead of the world's scratch ones. The result
// belongs to the caller and gets no handler until it is adopted.
std::unique_ptr<GameObject> World::CopyDetached(const GameObject& source) {
  ReferenceRemapper map;
  CopyRecycler::Twins twins;
  std::unique_ptr<GameObject> copy = CopyTree(source, map, twins);
  RemapReferences(twins, map);
  return copy;
}

GameObject& World::Instantiate(const Template& source, std::optional<Vec3> position,
                               std::optional<float> rotation, GameObject* parent) {
  // Take and CopyTree are handed the same map and twins, so FinishCopy treats a recycled copy and
  // a new one alike.
  std::unique_ptr<GameObject> copy = recycler_.Take(source, copyMap_, copyTwins_);
  if (!copy) copy = CopyTree(source.Root(), copyMap_, copyTwins_);
  FinishCopy(*copy, source);
  GameObject& object = *copy;
  // Under an inactive parent the copy joins and is registered, but its created handlers wait until
  // that parent becomes active.
  if (parent) {
    object.LinkParent(parent);
    parent->children_.push_back(std::move(copy));
  } else {
    sceneRoots_.push_back(std::move(copy));
  }
  if (position) object.transform_.SetPosition(*position);
  if (rotation) object.transform_.SetRotation(*rotation);
  Enter(object);
  PropagateActivation(object);
  return object;
}

void World::FinishCopy(GameObject& copy, const Template& source) {
  RemapReferences(copyTwins_, copyMap_);
  // Emptied before any handler runs: a created handler may call Instantiate again, and that call
  // has to start with an empty map and twins.
  copyMap_.Clear();
  copyTwins_.clear();
  copy.copyOf_ = &source;
}

// The count is a total, not an addition: with count 5 and 2 already kept, the hook is told 3 and
// the loop makes 3; a second call with 5 makes none.
void World::KeepCopiesReady(const Template& source, std::size_t count) {
  recycler_.Reserve(source, count);
  const std::size_t kept = recycler_.KeptCount(source);
  if (kept < count && copiesAhead_) copiesAhead_(source.Root(), count - kept);
  while (recycler_.KeptCount(source) < count) {
    std::unique_ptr<GameObject> copy = CopyTree(source.Root(), copyMap_, copyTwins_);
    FinishCopy(*copy, source);
    recycler_.Keep(copy);
  }
  // Room in the lists for every kept copy, of any template, to join what is live now, all
  // made or destroyed in one frame: the peaks of different effects can meet.
  const std::size_t copies = recycler_.KeptCount();
  const std::size_t components = recycler_.KeptComponentCount();
  for (auto* list :
       {&frameHandlers_, &physicsHandlers_, &allComponents_, &pendingStarts_, &startsRunning_}) {
    // Adds the kept components to what is registered now: 40 entries and 30 kept components ask
    // for room for 70. A smaller request later changes nothing, as reserve does not shrink a
    // vector.
    list->reserve(list->size() + components);
  }
  sceneRoots_.reserve(sceneRoots_.size() + copies);
  for (auto* list : {&destroyQueue_, &destroying_}) list->reserve(list->size() + copies);
  graveyard_.reserve(graveyard_.size() + copies);
}

// Parents register before their children, which gives the handler lists hierarchy order. With
// startPasses_ at 7, an object with components is marked 8 and counts as shown once
// RunPendingStarts raises the counter to 8.
void World::Enter(GameObject& object) {
  object.world_ = this;
  ++objectCount_;
  ++objectsCreated_;
  // Shown once the next start pass, this frame's or the next frame's, has started it.
  if (!object.components_.empty()) object.shownFromStartPass_ = startPasses_ + 1;
  for (auto& component : object.components_) {
    const Entry entry{component.get(), component->LifetimeId()};
    allComponents_.push_back(entry);
    frameHandlers_.push_back(entry);
    physicsHandlers_.push_back(entry);
  }
  for (auto& child : object.children_) Enter(*child);
}

// On an active owner, Refresh runs OnCreate, and OnEnable if enabled, before this returns.
// Registration comes first, so a component that removes itself in OnCreate merely leaves a dead
// entry for Compact.
void World::ComponentAdded(Component& component) {
  // One added to an object being destroyed goes with it, unseen from the start.
  if (component.owner_->doomed_) {
    component.KillHandles();
    return;
  }
  const Entry entry{&component, component.LifetimeId()};
  allComponents_.push_back(entry);
  frameHandlers_.push_back(entry);
  physicsHandlers_.push_back(entry);
  Refresh(component);
}

void World::StartRoutine(GameObject& owner, Routine routine) {
  // An object out of the hierarchy owns no routines: this one never runs, its frame freed.
  if (!owner.ActiveInHierarchy()) return;
  // The routine is tied to the owner's own routines_, which is what MarkActivation ends when the
  // object leaves the hierarchy.
  scheduler_.Start(owner.routines_, std::move(routine));
}

// Only the operation's address is passed on, so it must still exist when the delay is over. The
// pointers travel as void*, so each cast has to name exactly the type handed in: Component, not a
// class derived from it.
void World::CallLater(Component& target, const Operation& operation, double seconds) {
  scheduler_.CallLater(
      target.LifetimeId(),
      [](void* component, const void* call) {
        static_cast<const Operation*>(call)->Call(*static_cast<Component*>(component));
      },
      &target, &operation, seconds);
}

// The flag is set first, so Refresh ignores the component from here on, even if OnRemoved changes
// its state. Its memory stays until Flush, so a component may remove itself from within its own
// handler.
void World::ComponentRemoved(Component& component) {
  component.removed_ = true;
  component.KillHandles();
  component.OnRemoved();
  componentsDied_ = true;
  GameObject* owner = component.owner_;
  // An object being destroyed frees its components with itself.
  if (owner->doomed_) return;
  // An owner is queued once however many of its components go, as one sweep takes them all.
  if (std::find(objectsWithRemovedComponents_.begin(), objectsWithRemovedComponents_.end(),
                owner) == objectsWithRemovedComponents_.end()) {
    objectsWithRemovedComponents_.push_back(owner);
  }
}

// Compares the state wanted with the state last delivered, so repeated calls do nothing. OnCreate
// depends only on the owner being active: a disabled component gets it too, without OnEnable.
void World::Refresh(Component& c) {
  if (c.removed_ || !c.IsLive()) return;
  GameObject& owner = *c.owner_;
  if (!owner.world_) return;
  if (!c.created_) {
    if (!owner.ActiveInHierarchy()) return;
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have removed this component or destroyed its owner; then no OnEnable may
    // follow.
    if (c.removed_ || !c.IsLive()) return;
  }
  const bool wanted = c.enabled_ && owner.ActiveInHierarchy();
  if (wanted == c.enableDelivered_) return;
  // Recorded before the handler runs, so a nested Refresh from inside OnEnable or OnDisable sees
  // the new state and does not deliver it twice.
  c.enableDelivered_ = wanted;
  if (wanted) {
    c.OnEnable();
    // Switching off and on again before the start pass adds no second entry. If OnEnable itself
    // disabled the component, the entry is still queued, and RunPendingStarts drops it.
    if (!c.started_ && !c.awaitingStart_) {
      c.awaitingStart_ = true;
      pendingStarts_.push_back({&c, c.LifetimeId()});
    }
  } else {
    c.OnDisable();
  }
}

void World::PropagateActivation(GameObject& object) {
  GameObject* one = &object;
  PropagateActivation(std::span<GameObject* const>(&one, 1));
}

void World::PropagateActivation(std::span<GameObject* const> objects) {
  // The stack is shared by nested calls: a handler's own activation change pushes above
  // this call's range and pops back to it before returning.
  const std::size_t begin = activationStack_.size();
  for (GameObject* object : objects) MarkActivation(*object);
  const std::size_t end = activationStack_.size();
  // The end was fixed before the first handler. Refresh works from the state at that moment, so if
  // a nested change has already delivered a component's call, nothing is left to do for it here.
  for (std::size_t i = begin; i < end; ++i) {
    GameObject& object = *activationStack_[i];
    // Indices, not iterators: handlers may add components as we go.
    for (std::size_t c = 0; c < object.components_.size(); ++c) Refresh(*object.components_[c]);
  }
  activationStack_.resize(begin);
}

void World::MarkActivation(GameObject& object) {
  const GameObject* parent = object.parent_;
  const bool parentActive = parent ? parent->ActiveInHierarchy() : true;
  const bool active = object.world_ && !object.doomed_ && parentActive && object.activeSelf_;
  // An unchanged object ends the descent, because its children depend only on its state and their
  // own flags. A child newly linked under an active parent must therefore be passed in itself.
  if (active == object.activeInHierarchy_) return;
  // Set before the recursion, since the children read it through ActiveInHierarchy.
  object.activeInHierarchy_ = active;
  if (!active) scheduler_.EndRoutines(object.routines_);
  activationStack_.push_back(&object);
  for (const auto& child : object.children_) MarkActivation(*child);
}

// Survival is read before Detach, which clears both the parent link and the flag it is read from.
void World::Attach(GameObject& object, GameObject* parent) {
  // A tree split off a survivor stays with the survivors, as it stays in its scene.
  const bool survivor = object.Root()->survivesLoads_;
  std::unique_ptr<GameObject> owned = Detach(object);
  object.LinkParent(parent);
  if (parent) {
    parent->children_.push_back(std::move(owned));
  } else if (survivor) {
    object.survivesLoads_ = true;
    survivorRoots_.push_back(std::move(owned));
  } else {
    sceneRoots_.push_back(std::move(owned));
  }
}

// The parent link and survivesLoads_ choose the list, so they must match where the object really
// sits; it has to be found there. Erasing keeps the siblings' order, which searches and handlers
// follow. The caller now owns the tree, and dropping the result frees it.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  Roots& siblings = object.parent_          ? object.parent_->children_
                    : object.survivesLoads_ ? survivorRoots_
                                            : sceneRoots_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& o) { return o.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  object.LinkParent(nullptr);
  object.survivesLoads_ = false;
  return owned;
}

void World::SurviveSceneLoads(GameObject& object) {
  GameObject& root = *object.Root();
  if (root.survivesLoads_ || root.doomed_) return;
  std::unique_ptr<GameObject> owned = Detach(root);
  // Set only after Detach, which uses the old value to pick sceneRoots_ and then clears it.
  root.survivesLoads_ = true;
  survivorRoots_.push_back(std::move(owned));
}

// Does nothing for an object already doomed, including any descendant of a destroyed tree, so no
// tree is queued twice. Marking comes first, so an OnDisable that destroys the same object again
// returns here.
void World::Destroy(GameObject& object) {
  if (object.doomed_ || !object.world_) return;
  object.doomed_ = true;
  // Leaves the hierarchy at once: OnDisable for what was enabled, routines end.
  PropagateActivation(object);
  // Must follow PropagateActivation: Refresh skips components whose handles are dead, and their
  // OnDisable would be lost.
  KillHandles(object);
  destroyQueue_.push_back(&object);
  componentsDied_ = true;
}

// A zero or negative delay destroys within this call.
void World::Destroy(GameObject& object, double delaySeconds) {
  if (delaySeconds <= 0) {
    Destroy(object);
  } else {
    scheduler_.CallLater(
        object.LifetimeId(),
        [](void* target, const void*) {
          auto& doomed = *static_cast<GameObject*>(target);
          if (World* world = doomed.world_) world->Destroy(doomed);
        },
        &object, nullptr, delaySeconds);
  }
}

// Dooms the descendants as well, so a later Destroy on one of them is ignored and components added
// to them are never registered.
void World::KillHandles(GameObject& object) {
  object.doomed_ = true;
  object.KillHandles();
  for (auto& component : object.components_) component->KillHandles();
  for (auto& child : object.children_) KillHandles(*child);
}

// Parents come before children. Enabled or not, a component gets OnDestroy if it was ever created.
void World::SendDestroyed(GameObject& object) {
  // Indices: OnDestroy may add components; those were never created and get nothing.
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *object.components_[i];
    if (component.created_ && !component.removed_) component.OnDestroy();
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) SendDestroyed(*object.children_[i]);
}

void World::RemoveDeadComponents(GameObject& object) {
  std::erase_if(object.components_, [](const auto& c) { return c->removed_; });
}

void World::FlushDestroyed() { Flush(true); }

// Repeats until both queues are empty, because OnDestroy handlers may destroy more objects or
// remove components. Objects and components are freed here, so it must not run beneath a handler
// of something it frees.
void World::Flush(bool keepCopies) {
  while (!destroyQueue_.empty() || !objectsWithRemovedComponents_.empty()) {
    // Removed components first: their owners may be freed just below. Handlers below
    // fill the queues afresh; swapping keeps both lists' memory.
    removingFrom_.swap(objectsWithRemovedComponents_);
    for (GameObject* owner : removingFrom_) RemoveDeadComponents(*owner);
    removingFrom_.clear();

    destroying_.swap(destroyQueue_);
    // The whole batch leaves the hierarchy before the first OnDestroy. A child destroyed before
    // its parent becomes a tree of its own here, so it is told and counted once.
    for (GameObject* object : destroying_) graveyard_.push_back(Detach(*object));
    destroying_.clear();
    // All trees are told before any is freed, so a handler can still reach objects of another tree
    // in the batch.
    for (auto& object : graveyard_) SendDestroyed(*object);
    // Takes itself as an argument, since a lambda cannot name itself. A root with two children,
    // one of which has a child, counts 1 + 1 + 2 = 4.
    auto count = [](auto& self, const GameObject& o) -> std::size_t {
      std::size_t n = 1;
      for (const auto& child : o.children_) n += self(self, *child);
      return n;
    };
    for (auto& object : graveyard_) {
      objectCount_ -= count(count, *object);
      // When Keep returns true the recycler has taken the tree; otherwise it is freed here.
      if (!keepCopies || !recycler_.Keep(object)) object.reset();
    }
    graveyard_.clear();
  }
  if (componentsDied_ || handlersDone_) {
    // Sweeping waits until now because RunHandlers and Broadcast walk these lists by index:
    // erasing during a pass would shift entries and skip some.
    Compact(frameHandlers_, &Component::needsFrames_);
    Compact(physicsHandlers_, &Component::needsPhysicsSteps_);
    handlersDone_ = false;
  }
  // Only deaths leave holes in the list of every component, the longest of the three.
  if (std::exchange(componentsDied_, false)) Compact(allComponents_, nullptr);
}

// Liveness is tested by id before the pointer is followed, as the component's memory may be gone.
// A null `needed` keeps every live entry. The order of the rest is unchanged, so handlers stay in
// creation order.
void World::Compact(std::vector<Entry>& list, bool Component::*needed) {
  std::erase_if(
      list, [needed](const Entry& e) { return !e.Live() || (needed && !(e.component->*needed)); });
}

void World::ReplaceActiveScene(std::string name) {
  for (std::size_t i = 0; i < sceneRoots_.size(); ++i) Destroy(*sceneRoots_[i]);
  Flush(false);
  // Changed last, so the OnDisable and OnDestroy handlers of the old scene still read its name.
  activeSceneName_ = std::move(name);
}

// The walk cannot stop early, so the test of `found` is what keeps the first match instead of the
// last.
GameObject* World::FindWithTag(const ProjectTag& tag) const {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (!found && o.CompareTag(tag)) found = &o;
  });
  return found;
}

// Appends to `out` without clearing it, so a caller reusing a list has to empty it first.
void World::FindAllWithTag(const ProjectTag& tag, std::vector<GameObject*>& out) const {
  ForEachActiveObject([&](GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
  });
}

void World::RunPendingStarts() {
  ++startPasses_;
  // Components enabled by an OnStart queue into the other list and wait for the next pass. The
  // counter has already been raised, so objects due in this pass count as shown while their
  // handlers run.
  startsRunning_.swap(pendingStarts_);
  // By index: a start handler that keeps copies ready makes room in this very list.
  for (std::size_t i = 0; i < startsRunning_.size(); ++i) {
    const Entry entry = startsRunning_[i];
    if (!entry.Live()) continue;
    Component& c = *entry.component;
    c.awaitingStart_ = false;
    // One disabled since it was queued is queued again when next enabled.
    if (c.started_ || !c.enableDelivered_) continue;
    // Set before the call, so a StartIfDue reached from inside OnStart does not run it again.
    c.started_ = true;
    c.OnStart();
  }
  startsRunning_.clear();
}

// Tests the enable already delivered, not the enabled flag, so OnStart cannot come before
// OnEnable.
void World::StartIfDue(Component& c) {
  // Its entry in the pending list is skipped later, as started.
  if (c.started_ || !c.enableDelivered_) return;
  c.started_ = true;
  c.OnStart();
}

void World::RunPhysicsStepHandlers() {
  RunHandlers<&Component::OnPhysicsStep, &Component::needsPhysicsSteps_>(physicsHandlers_);
}

void World::RunFrameHandlers() {
  RunHandlers<&Component::OnFrame, &Component::needsFrames_>(frameHandlers_);
}

template <void (Component::*Handler)(), bool Component::*Needed>
void World::RunHandlers(const std::vector<Entry>& list) {
  // By index up to the count at the start: components added meanwhile start next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry entry = list[i];
    if (!entry.Live()) continue;
    Component& c = *entry.component;
    if (!c.started_ || !c.enableDelivered_ || !(c.*Needed)) continue;
    (c.*Handler)();
    // The handler may have destroyed its own component, but the memory lasts until Flush, so the
    // flag can still be read. Noting the change here lets Flush drop the entry even in a frame
    // without deaths.
    if (!(c.*Needed)) handlersDone_ = true;
  }
}

void World::BroadcastFocus(bool hasFocus) { Broadcast(&Component::OnFocusChanged, hasFocus); }

void World::BroadcastPause(bool paused) { Broadcast(&Component::OnPauseChanged, paused); }

// Unlike RunHandlers, this does not ask for started_: an enabled component still waiting for
// OnStart is told too. Components added during the broadcast are not.
void World::Broadcast(void (Component::*handler)(bool), bool value) {
  const std::size_t count = allComponents_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry entry = allComponents_[i];
    if (entry.Live() && entry.component->enableDelivered_) (entry.component->*handler)(value);
  }
}

}  // namespace meteors
