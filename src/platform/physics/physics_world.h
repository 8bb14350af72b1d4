#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_input_guard.h"
#include "platform/scene/ref.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace meteors {

class Collider2D;
class ContactBuffer;
class GameObject;
class LayerContactFilter;
class Rigidbody2D;
class TriggerSweep;
struct PhysicsBody;

// The Box2D world behind the engine's bodies and colliders. The engine runs each fixed
// step as: every enabled component's physics-step handler, then Step, then
// DeliverContacts. Nothing here runs at time scale 0, because no step runs then.
//
// Contacts. Only begin events exist. They are buffered during the step and handed out
// afterwards, in the order Box2D found them: a solid pair calls OnContactBegin, a pair
// with a trigger calls OnTriggerBegin, on every component of both objects, disabled
// ones included. Of the two sides, the one whose collider entered the physics world
// first is served first. A side receives an event when its collider is still live and
// its object active in the hierarchy as the event's delivery begins; once it has begun,
// both sides are served even if the first side's handlers deactivate the second (two
// thrown meteors exchange damage twice). So a party deactivated by an earlier event of
// the same step receives none of its later events, while its partners still receive
// theirs, with it as the other party. A destroyed component gets no call; objects
// destroyed in a handler stay readable until the end of the frame. An enabled component
// that has not had its OnStart yet gets it just before its first contact (see World).
// Colliders made or activated in a handler are in queries at
// once and meet others from the next step.
//
// Poses. Before each step and before each query the world takes up what game code
// wrote: moved objects teleport their bodies, rescaled ones rebuild their shapes in place
// and layer changes are applied. After each step the bodies' poses are written back.
// A layer written at run time counts for queries at once and for contacts from the next
// step: pairs it now filters out end quietly, pairs it lets in begin then if they touch.
// A change of the layer matrix counts for contacts from the next step in the same way.
//
// Steps are split into sub-steps when something moves fast, so that no body travels
// more than 1.5 units per sub-step (Box2D would clamp it at 2).
class PhysicsWorld {
 public:
  // The layers the point query searches when none are given: the project's
  // "pointQueryLayers", all of them when it lists none.
  static LayerMask DefaultQueryLayers();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 Gravity() const;
  // The app sets the project's gravity; (0, -9.81) until then.
  void SetGravity(Vec2 gravity);

  void Step(double seconds);
  void DeliverContacts();

  // The collider at a world point on the given layers, triggers included, or null. Of
  // several, the one whose object has the lowest world z (nearest the viewer) wins; on
  // equal z, the one that entered the physics world last.
  Collider2D* OverlapPoint(Vec2 point, LayerMask layers = DefaultQueryLayers());
  // Every collider on the given layers that overlaps the circle, triggers included, in
  // the order they entered the physics world. Returns how many were found. The result
  // replaces what `out` held; a buffer reused from call to call allocates nothing.
  std::size_t OverlapCircle(Vec2 center, float radius, LayerMask layers,
                            std::vector<Ref<Collider2D>>& out);
  // Every collider on the given layers whose box in Box2D's broad phase meets the box from
  // `min` to `max`, in no set order; the caller tests the shapes. Those boxes are the
  // shapes' bounds as the last step left them, a little enlarged, so a collider found may
  // lie just outside, and one that code moved since is found where it was. Unlike the
  // overlap queries it takes up no pending write first: it changes nothing in the world or
  // in the steps to come, whenever it is asked (drawing asks it). The result replaces what
  // `out` held; a buffer reused from call to call allocates nothing.
  std::size_t CollidersNear(Vec2 min, Vec2 max, LayerMask layers,
                            std::vector<Ref<Collider2D>>& out);

  // Makes ahead the records of the bodies of `copies` more live copies of the tree, and
  // room for them in the step's lists: switching those copies on then allocates nothing.
  void KeepBodiesReady(const GameObject& root, std::size_t copies);

  // Applies pending pose, scale and layer writes to the bodies now.
  void SyncTransforms();
  std::size_t BodyCount() const { return bodies_.size(); }
  // How many values handed to Box2D so far were not finite or too large (see
  // PhysicsInputGuard): 0 unless code computed one.
  std::size_t RefusedInputs() const { return guard_.RefusedCount(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void AddRigidbody(Rigidbody2D& rigidbody);
  void RemoveRigidbody(Rigidbody2D& rigidbody);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RebuildShape(Collider2D& collider);

  PhysicsBody& NewBody(GameObject& object, b2BodyDef& definition);
  void DestroyBody(PhysicsBody& body);
  PhysicsBody& OwnBodyFor(Collider2D& collider);
  void Attach(Collider2D& collider, PhysicsBody& body);
  void Detach(Collider2D& collider);
  void UpdateSafeTravel(PhysicsBody& body);
  // Gives the body's fixtures the bits of its layer as the matrix has it now.
  void Refilter(PhysicsBody& body);
  void RemoveDeadComponents();
  // Takes up what game code wrote, as SyncTransforms does, and lists the bullets for the
  // trigger sweep, in one walk over the bodies.
  int PrepareSubsteps(double seconds);
  // SyncTransforms' two parts: what concerns the whole world, then each body whose object
  // has another pose version.
  void SyncWorld();
  void SyncBody(PhysicsBody& body, std::uint32_t poseVersion);
  void WriteBack();
  void KeepRoomForBodies();

  PhysicsInputGuard guard_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<LayerContactFilter> filter_;
  std::unique_ptr<ContactBuffer> contacts_;
  std::unique_ptr<TriggerSweep> sweep_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  // Records of destroyed bodies, reused with their lists' memory: effects that come and
  // go all through a level make bodies without allocating.
  std::vector<std::unique_ptr<PhysicsBody>> spareBodies_;
  std::vector<Collider2D*> movingColliders_;
  std::vector<Collider2D*> leavingColliders_;
  // The dynamic bullets of this step, in the order of Box2D's body list.
  std::vector<b2Body*> bullets_;
  std::uint64_t nextSerial_ = 1;
  // The layer matrix the fixtures' bits were made from.
  std::uint32_t matrixVersion_ = 0;
  // A collider or rigidbody in this world was taken off its object since the last sync.
  bool componentsRemoved_ = false;
  std::vector<Collider2D*> deadColliders_;
  std::vector<Rigidbody2D*> deadRigidbodies_;
};

}  // namespace meteors
