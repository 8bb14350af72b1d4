/*
 * Keeps a Box2D world and the scene's objects in agreement. Each Box2D body has a PhysicsBody
 * record in bodies_, holding the pose last agreed on. A step first carries outside changes of
 * pose, scale and layer into Box2D, then runs the sub-steps, then writes the new poses back to
 * objects with a Rigidbody2D. Contacts gather in a buffer meanwhile and reach components only
 * through DeliverContacts. Records of destroyed bodies are kept in spareBodies_ for reuse, and
 * every number from the game passes the input guard before Box2D sees it.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/math/angle.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/contact_buffer.h"
#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/trigger_sweep.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

// Room for this many contacts beginning in one step per body, on average.
constexpr std::size_t kContactsPerBody = 4;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D clamps a body to 2 units and a quarter turn per sub-step; staying below that
// leaves room for what contacts and gravity add within the sub-step.
constexpr double kMaxTravelPerSubstep = 1.5;
constexpr double kMaxTurnPerSubstep = std::numbers::pi / 4;
// Beyond 12 units of travel in a step (8 times 1.5) no more sub-steps are added, and each one
// covers more ground instead.
constexpr int kMaxSubsteps = 8;
constexpr float kFriction = 0.4f;
constexpr float kRestitution = 0;
constexpr float kDensity = 1;
// Half the side of the small box searched around a point; TestPoint then gives the exact answer.
constexpr float kPointQueryMargin = 0.001f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

Vec2 ScaleOf(const GameObject& object) {
  const Vec3 scale = object.GetTransform().LossyScale();
  return {scale.x, scale.y};
}

// Writes the collider's geometry into the shape the fixture already has.
void ShapeInPlace(const Collider2D::Geometry& geometry, b2Shape& shape) {
  // The casts hold only while a collider reports the same kind it had when Attach made its
  // fixture.
  if (geometry.kind == Collider2D::Geometry::Kind::Circle) {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(geometry.center);
    circle.m_radius = geometry.radius;
  } else {
    static_cast<b2PolygonShape&>(shape).SetAsBox(geometry.halfSize.x, geometry.halfSize.y,
                                                 ToB2(geometry.center), 0);
  }
}

// The radius of a circle or the smaller half side of a box: a half size of (2, 0.5) gives 0.5.
float ThinnestExtent(const Collider2D::Geometry& geometry) {
  return geometry.kind == Collider2D::Geometry::Kind::Circle
             ? geometry.radius
             : std::min(geometry.halfSize.x, geometry.halfSize.y);
}

// Lets a lambda serve as Box2D's query callback.
template <class F>
class QueryAdapter : public b2QueryCallback {
 public:
  explicit QueryAdapter(F visit) : visit_(std::move(visit)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    visit_(*fixture);
    // Returning true tells Box2D to go on; false would end the query at the first fixture.
    return true;
  }

 private:
  F visit_;
};

template <class F>
void Query(b2World& world, const b2AABB& box, F visit) {
  QueryAdapter<F> adapter(std::move(visit));
  world.QueryAABB(&adapter, box);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      filter_(std::make_unique<LayerContactFilter>()),
      contacts_(std::make_unique<ContactBuffer>()),
      sweep_(std::make_unique<TriggerSweep>()),
      matrixVersion_(TagsAndLayers::MatrixVersion()) {
  // Box2D keeps only the bare pointers, so the filter and the listener must stay alive as long as
  // the world is stepped or changed.
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(contacts_.get());
  // Bodies are teleported and given velocities from outside; a sleeping body would not
  // notice either.
  world_->SetAllowSleeping(false);
  // Nothing here applies forces (there is no call for it), so clearing every body's force
  // after each step, one more walk of all of them, would only write zeros over zeros.
  world_->SetAutoClearForces(false);
}

// Components may outlive this world. Clearing their pointers keeps their destructors and setters
// from calling into it afterwards.
PhysicsWorld::~PhysicsWorld() {
  for (auto& body : bodies_) {
    if (body->rigidbody) {
      body->rigidbody->physics_ = nullptr;
      body->rigidbody->body_ = nullptr;
    }
    for (Collider2D* collider : body->colliders) {
      collider->physics_ = nullptr;
      collider->body_ = nullptr;
      collider->fixture_ = nullptr;
    }
  }
}

Vec2 PhysicsWorld::Gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) { world_->SetGravity(guard_.Gravity(gravity)); }

// Makes a record and its Box2D body at the object's present pose, reusing a spare record when
// there is one. The caller sets the type and the motion in `definition`; position and angle are
// filled in here.
PhysicsBody& PhysicsWorld::NewBody(GameObject& object, b2BodyDef& definition) {
  std::unique_ptr<PhysicsBody> record;
  if (spareBodies_.empty()) {
    record = std::make_unique<PhysicsBody>();
  } else {
    record = std::move(spareBodies_.back());
    spareBodies_.pop_back();
    // The list is moved aside while the record is reset, so that the room it has reserved is not
    // lost. DestroyBody has already emptied it.
    std::vector<Collider2D*> colliders = std::move(record->colliders);
    *record = PhysicsBody{};
    record->colliders = std::move(colliders);
  }
  const Transform& transform = object.GetTransform();
  record->object = &object;
  record->poseVersion = object.PoseVersion();
  record->objectPosition = transform.Position().XY();
  record->objectRotation = transform.Rotation();
  record->scale = ScaleOf(object);
  record->layer = object.Layer();
  definition.position = guard_.Position(record->objectPosition, {0, 0}, object.Name());
  definition.angle = guard_.Angle(DegreesToRadians(record->objectRotation), 0, object.Name());
  record->body = world_->CreateBody(&definition);
  // Read back from Box2D rather than copied from the object: the guard may have replaced a value,
  // and WriteBack compares against exactly what the body holds.
  record->bodyPosition = record->body->GetPosition();
  record->bodyAngle = record->body->GetAngle();
  // This address must stay the same for the body's whole life. It does, since growing or erasing
  // from bodies_ moves the owning pointers and not the records.
  record->body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(record.get());
  bodies_.push_back(std::move(record));
  return *bodies_.back();
}

// Walks the object and its children and stores the spare records that many copies will take. For
// 10 copies, an object with a Rigidbody2D and 3 colliders needs 10 records with room for 3 shapes
// each; without the Rigidbody2D it needs 30 with room for 1.
void PhysicsWorld::KeepBodiesReady(const GameObject& root, std::size_t copies) {
  auto keep = [&](auto& self, const GameObject& object) -> void {
    std::size_t colliders = 0;
    for (const auto& component : object.Components()) {
      if (dynamic_cast<const Collider2D*>(component.get())) ++colliders;
    }
    // A Rigidbody2D carries all the object's shapes; without one each shape has its own body.
    const bool carried = object.GetComponent<Rigidbody2D>() != nullptr;
    const std::size_t bodies = carried ? 1 : colliders;
    for (std::size_t i = 0; i < bodies * copies; ++i) {
      auto record = std::make_unique<PhysicsBody>();
      record->colliders.reserve(carried ? colliders : 1);
      spareBodies_.push_back(std::move(record));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
  };
  keep(keep, root);
  KeepRoomForBodies();
}

// Sizes the working lists for the bodies in use and the spares together, so that using up the
// spares does not make these lists grow.
void PhysicsWorld::KeepRoomForBodies() {
  const std::size_t room = bodies_.size() + spareBodies_.size();
  bodies_.reserve(room);
  for (auto* list : {&movingColliders_, &leavingColliders_, &deadColliders_}) list->reserve(room);
  bullets_.reserve(room);
  deadRigidbodies_.reserve(room);
  sweep_->Reserve(room);
  filter_->PairSearch().KeepRoom(room);
  contacts_->Reserve(room * kContactsPerBody);
}

// Box2D destroys the fixtures along with the body, so callers clear the colliders' fixture
// pointers beforehand.
void PhysicsWorld::DestroyBody(PhysicsBody& body) {
  world_->DestroyBody(body.body);
  const auto it = std::find_if(bodies_.begin(), bodies_.end(),
                               [&](const auto& owned) { return owned.get() == &body; });
  body.colliders.clear();
  spareBodies_.push_back(std::move(*it));
  // Erasing keeps the others in order of creation, which the reversal in PrepareSubsteps depends
  // on.
  bodies_.erase(it);
}

PhysicsBody& PhysicsWorld::OwnBodyFor(Collider2D& collider) {
  b2BodyDef definition;
  if (collider.IsTrigger()) {
    // Box2D only lets shapes meet when one body is dynamic: a weightless dynamic body that
    // never moves by itself lets a trigger moved by position meet static colliders.
    definition.type = b2_dynamicBody;
    definition.gravityScale = 0;
    definition.fixedRotation = true;
  } else {
    definition.type = b2_staticBody;
  }
  return NewBody(collider.Object(), definition);
}

// Builds the collider's fixture from the body's recorded scale and layer, then links collider and
// record to each other. The collider must not be on a body already, or it would be listed twice.
void PhysicsWorld::Attach(Collider2D& collider, PhysicsBody& body) {
  const Collider2D::Geometry geometry =
      guard_.Shape(collider.ScaledGeometry(body.scale), collider.Object().Name());
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape& shape = geometry.kind == Collider2D::Geometry::Kind::Circle
                       ? static_cast<b2Shape&>(circle)
                       : static_cast<b2Shape&>(box);
  ShapeInPlace(geometry, shape);
  b2FixtureDef definition;
  definition.shape = &shape;
  definition.isSensor = collider.IsTrigger();
  definition.density = kDensity;
  definition.friction = kFriction;
  definition.restitution = kRestitution;
  definition.filter = LayerContactFilter::FilterFor(body.layer);
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  // Box2D clones the shape, so the local ones above may go out of scope.
  collider.fixture_ = body.body->CreateFixture(&definition);
  filter_->PairSearch().NoteShape(*collider.fixture_);
  collider.body_ = &body;
  body.colliders.push_back(&collider);
  UpdateSafeTravel(body);
}

// Takes the shape off its body. A body without a Rigidbody2D goes with it, while one with a
// Rigidbody2D stays and loses only the fixture. physics_ is left set, because AddRigidbody
// attaches the collider again straight away.
void PhysicsWorld::Detach(Collider2D& collider) {
  PhysicsBody* body = collider.body_;
  if (!body) return;
  collider.body_ = nullptr;
  b2Fixture* fixture = std::exchange(collider.fixture_, nullptr);
  // Must come before UpdateSafeTravel, which would otherwise still count this shape.
  std::erase(body->colliders, &collider);
  if (body->rigidbody) {
    body->body->DestroyFixture(fixture);
    UpdateSafeTravel(*body);
  } else {
    DestroyBody(*body);
  }
}

void PhysicsWorld::UpdateSafeTravel(PhysicsBody& body) {
  float thinnest = std::numeric_limits<float>::max();
  for (const Collider2D* collider : body.colliders) {
    thinnest = std::min(thinnest, ThinnestExtent(guard_.Shape(collider->ScaledGeometry(body.scale),
                                                              collider->Object().Name())));
  }
  // A circle of radius 0.5 together with a box of half size (2, 0.2) gives 0.2 / 2 = 0.1. With no
  // shapes the result is 0, so PrepareSubsteps treats the body as fast as soon as it moves.
  body.safeTravel = body.colliders.empty() ? 0 : thinnest / 2;
}

// Creates the body from the values stored in the component and does nothing if it already has one,
// so AddCollider may call it without checking.
void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
  if (rigidbody.body_) return;
  b2BodyDef definition;
  definition.type =
      rigidbody.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
  const std::string& name = rigidbody.Object().Name();
  definition.linearVelocity = guard_.Velocity(rigidbody.velocity_, name);
  definition.angularVelocity =
      rigidbody.freezeRotation_
          ? 0
          : guard_.AngularVelocity(DegreesToRadians(rigidbody.angularVelocity_), name);
  definition.gravityScale = guard_.GravityScale(rigidbody.gravityScale_, name);
  definition.fixedRotation = rigidbody.freezeRotation_;
  definition.bullet = rigidbody.bullet_;
  GameObject& object = rigidbody.Object();
  PhysicsBody& body = NewBody(object, definition);
  body.rigidbody = &rigidbody;
  body.bullet = rigidbody.bullet_;
  rigidbody.body_ = &body;
  rigidbody.physics_ = this;
  // Colliders that were on bodies of their own move onto the new one.
  movingColliders_.clear();
  object.GetComponents(movingColliders_);
  for (Collider2D* collider : movingColliders_) {
    // Colliders with no body are left alone; they enter through AddCollider. Detach erases from
    // bodies_, but `body` stays valid because its record does not move.
    if (collider->body_ && !collider->body_->rigidbody) {
      Detach(*collider);
      Attach(*collider, body);
    }
  }
}

// Takes the body out of the world. The velocities are saved in the component first, and a later
// AddRigidbody starts from them.
void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody) {
  PhysicsBody* body = std::exchange(rigidbody.body_, nullptr);
  rigidbody.physics_ = nullptr;
  if (!body) return;
  const b2Vec2 velocity = body->body->GetLinearVelocity();
  rigidbody.velocity_ = {velocity.x, velocity.y};
  rigidbody.angularVelocity_ = RadiansToDegrees(body->body->GetAngularVelocity());
  // Colliders that stay in the world go on bodies of their own; the others leave now.
  // The components' list is not walked here: this also runs while it is being freed.
  leavingColliders_.clear();
  // Taking the whole list first lets the loop put shapes on new bodies without touching the list
  // it walks. The old fixtures are not destroyed one by one but go with the body at the end.
  leavingColliders_.swap(body->colliders);
  for (Collider2D* collider : leavingColliders_) {
    collider->body_ = nullptr;
    collider->fixture_ = nullptr;
    const bool stays =
        collider->IsLive() && collider->Enabled() && collider->Object().ActiveInHierarchy();
    if (stays) {
      Attach(*collider, OwnBodyFor(*collider));
    } else {
      collider->physics_ = nullptr;
    }
  }
  DestroyBody(*body);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
  if (collider.body_) return;
  collider.physics_ = this;
  // Given anew at each entry, so a collider that was disabled and enabled again counts as the
  // newest.
  collider.serial_ = nextSerial_++;
  GameObject& object = collider.Object();
  Rigidbody2D* rigidbody = object.GetComponent<Rigidbody2D>();
  if (rigidbody && rigidbody->IsLive() && rigidbody->Enabled() && object.ActiveInHierarchy()) {
    // The body may come later in the component list: it joins now, with this shape on it.
    AddRigidbody(*rigidbody);
    // This collider has no body yet, so AddRigidbody passed over it while moving the object's
    // other shapes, and it is attached just once.
    Attach(collider, *rigidbody->body_);
  } else {
    Attach(collider, OwnBodyFor(collider));
  }
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  Detach(collider);
  collider.physics_ = nullptr;
}

// Changes the fixture's shape without recreating it, which is why contacts already touching
// survive. The collider must have a body and a fixture; GeometryChanged checks for the body before
// calling.
void PhysicsWorld::RebuildShape(Collider2D& collider) {
  PhysicsBody& body = *collider.body_;
  ShapeInPlace(guard_.Shape(collider.ScaledGeometry(body.scale), collider.Object().Name()),
               *collider.fixture_->GetShape());
  // Moving the body onto its own pose refreshes the shape's bounds in the broad phase.
  body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
  // Mass follows area at a fixed density, so doubling a circle's radius makes the body four times
  // as heavy.
  body.body->ResetMassData();
  UpdateSafeTravel(body);
}

// Does nothing unless a component was removed since the last call. The dead are collected first
// and removed afterwards, because removal erases records from bodies_, and may add some, which
// would break the walk.
void PhysicsWorld::RemoveDeadComponents() {
  if (!std::exchange(componentsRemoved_, false)) return;
  deadColliders_.clear();
  deadRigidbodies_.clear();
  for (const auto& body : bodies_) {
    if (body->rigidbody && !body->rigidbody->IsLive()) deadRigidbodies_.push_back(body->rigidbody);
    for (Collider2D* collider : body->colliders) {
      if (!collider->IsLive()) deadColliders_.push_back(collider);
    }
  }
  for (Collider2D* collider : deadColliders_) RemoveCollider(*collider);
  for (Rigidbody2D* rigidbody : deadRigidbodies_) RemoveRigidbody(*rigidbody);
}

// Brings Box2D up to date with the objects. Comparing version numbers lets objects that have not
// changed go by without a look at their transforms.
void PhysicsWorld::SyncTransforms() {
  SyncWorld();
  for (const auto& record : bodies_) {
    const std::uint32_t version = record->object->PoseVersion();
    if (version != record->poseVersion) SyncBody(*record, version);
  }
}

void PhysicsWorld::SyncWorld() {
  // Components removed at run time leave now rather than when their memory goes.
  RemoveDeadComponents();
  if (TagsAndLayers::MatrixVersion() != matrixVersion_) {
    matrixVersion_ = TagsAndLayers::MatrixVersion();
    for (const auto& record : bodies_) Refilter(*record);
  }
}

// Carries an object's changed pose, scale and layer to its body. Each is compared separately, so a
// change of one does not teleport the body or rebuild its shapes for nothing.
void PhysicsWorld::SyncBody(PhysicsBody& body, std::uint32_t poseVersion) {
  const GameObject& object = *body.object;
  body.poseVersion = poseVersion;
  const Transform& transform = object.GetTransform();
  const Vec2 position = transform.Position().XY();
  const float rotation = transform.Rotation();
  if (position != body.objectPosition || rotation != body.objectRotation) {
    body.body->SetTransform(
        guard_.Position(position, body.body->GetPosition(), object.Name()),
        guard_.Angle(DegreesToRadians(rotation), body.body->GetAngle(), object.Name()));
    body.objectPosition = position;
    body.objectRotation = rotation;
    // Recording what Box2D now holds keeps WriteBack from taking this teleport for movement by the
    // step.
    body.bodyPosition = body.body->GetPosition();
    body.bodyAngle = body.body->GetAngle();
  }
  const Vec2 scale = ScaleOf(object);
  if (scale != body.scale) {
    body.scale = scale;
    for (Collider2D* collider : body.colliders) RebuildShape(*collider);
  }
  if (object.Layer() != body.layer) {
    body.layer = object.Layer();
    Refilter(body);
  }
}

void PhysicsWorld::Refilter(PhysicsBody& body) {
  // Box2D flags the fixtures' contacts for filtering and searches their pairs again.
  const b2Filter filter = LayerContactFilter::FilterFor(body.layer);
  for (Collider2D* collider : body.colliders) {
    collider->fixture_->SetFilterData(filter);
    // The pair search works from its own copy of the bits, which would otherwise still be those of
    // the old layer or matrix.
    filter_->PairSearch().NoteShape(*collider->fixture_);
  }
}

// Syncs the bodies, picks those Box2D must sweep as bullets, and returns how many sub-steps the
// fastest movement or turn needs. At 100 units per second over 0.05 s the travel is 5 units; 5 /
// 1.5 is 3.33, so 4 sub-steps.
int PhysicsWorld::PrepareSubsteps(double seconds) {
  SyncWorld();
  double fastest = 0;
  double fastestTurn = 0;
  bullets_.clear();
  // One walk: syncing a body changes nothing of another's speed or bullet flag.
  for (const auto& record : bodies_) {
    const std::uint32_t version = record->object->PoseVersion();
    if (version != record->poseVersion) SyncBody(*record, version);
    b2Body& body = *record->body;
    if (body.GetType() == b2_staticBody) continue;
    const double speed = body.GetLinearVelocity().Length();
    fastest = std::max(fastest, speed);
    fastestTurn = std::max(fastestTurn, static_cast<double>(std::abs(body.GetAngularVelocity())));
    if (record->rigidbody && body.GetType() == b2_dynamicBody) {
      // Measured over the whole step, not a sub-step. A circle of radius 0.5 has a safeTravel of
      // 0.25, so over 0.02 s it counts as fast above 12.5 units per second.
      const bool fast = speed * seconds > record->safeTravel;
      body.SetBullet(record->bullet || fast);
    }
    if (body.IsBullet() && body.GetType() == b2_dynamicBody) bullets_.push_back(&body);
  }
  // Box2D puts each new body at the front of its list: reversed, the bullets come in the
  // list's order without a walk of it.
  std::reverse(bullets_.begin(), bullets_.end());
  const double needed = std::max(fastest * seconds / kMaxTravelPerSubstep,
                                 fastestTurn * seconds / kMaxTurnPerSubstep);
  // When nothing moves, `needed` is 0, and the lower bound still gives one sub-step.
  return std::clamp(static_cast<int>(std::ceil(needed)), 1, kMaxSubsteps);
}

// Advances the simulation by `seconds` in equal parts. The sweep's Begin and Finish must enclose
// each sub-step, with the bullets chosen once for all of them. Events stay in the buffer until
// DeliverContacts is called.
void PhysicsWorld::Step(double seconds) {
  const int substeps = PrepareSubsteps(seconds);
  const float substep = static_cast<float>(seconds / substeps);
  for (int i = 0; i < substeps; ++i) {
    sweep_->Begin(bullets_);
    world_->Step(substep, kVelocityIterations, kPositionIterations);
    sweep_->Finish(*world_, *filter_, *contacts_);
  }
  WriteBack();
}

// Copies poses from Box2D to the objects, for bodies with a Rigidbody2D only; the others follow
// their objects and never move them.
void PhysicsWorld::WriteBack() {
  for (const auto& record : bodies_) {
    PhysicsBody& body = *record;
    if (!body.rigidbody) continue;
    const b2Vec2 position = body.body->GetPosition();
    const float angle = body.body->GetAngle();
    if (position == body.bodyPosition && angle == body.bodyAngle) continue;
    Transform& transform = body.object->GetTransform();
    if (position != body.bodyPosition) {
      transform.SetPosition({position.x, position.y, transform.Position().z});
    }
    if (angle != body.bodyAngle) transform.SetRotation(RadiansToDegrees(angle));
    body.bodyPosition = position;
    body.bodyAngle = angle;
    // The transform is read back after being set, and its new version noted, so that the next sync
    // does not mistake this write for a move made by the game.
    body.objectPosition = transform.Position().XY();
    body.objectRotation = transform.Rotation();
    body.poseVersion = body.object->PoseVersion();
  }
}

// Hands the buffered events to the components on both objects of each pair, the collider that
// entered the world first going first.
void PhysicsWorld::DeliverContacts() {
  const auto eligible = [](const Collider2D& collider, LifetimeTable::Id id) {
    // The id is looked up before the collider is touched, since the collider may have died after
    // the event was recorded.
    return LifetimeTable::IsLive(id) && collider.Object().ActiveInHierarchy();
  };
  const auto deliver = [](Collider2D& own, Collider2D& other, const ContactBuffer::Event& e) {
    GameObject& object = own.Object();
    // Indices and the count at the start: handlers may add components as we go.
    const std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& component = *object.Components()[i];
      if (!component.IsLive()) continue;
      if (World* world = object.GetWorld()) world->StartIfDue(component);
      if (!component.IsLive()) continue;
      if (e.trigger) {
        component.OnTriggerBegin(TriggerContact{other.Object(), other, own});
      } else {
        component.OnContactBegin(Contact{other.Object(), other, own, e.point});
      }
    }
  };
  for (const ContactBuffer::Event& e : contacts_->Take()) {
    // Both sides are judged before either is told, so a handler on the first that deactivates the
    // second's object does not cost the second its event.
    const bool first = eligible(*e.a, e.aId);
    const bool second = eligible(*e.b, e.bId);
    if (first) deliver(*e.a, *e.b, e);
    if (second) deliver(*e.b, *e.a, e);
  }
}

LayerMask PhysicsWorld::DefaultQueryLayers() {
  return LayerMask::FromBits(TagsAndLayers::PointQueryMask());
}

// Of the colliders under the point, returns the one with the lowest z, and on equal z the one that
// entered the world last. With serials 4 and 9 at z 0 and serial 12 at z 1, the result is 9.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask layers) {
  SyncTransforms();
  if (!guard_.Query(point, 0)) return nullptr;
  const b2Vec2 p = ToB2(point);
  const b2Vec2 margin(kPointQueryMargin, kPointQueryMargin);
  Collider2D* best = nullptr;
  float bestZ = 0;
  Query(*world_, b2AABB{p - margin, p + margin}, [&](b2Fixture& fixture) {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider->IsLive() || !layers.Contains(collider->Object().Layer())) return;
    // The search compares only bounding boxes, so a hit there may still miss the shape itself.
    if (!fixture.TestPoint(p)) return;
    const float z = collider->Object().GetTransform().Position().z;
    if (!best || z < bestZ || (z == bestZ && collider->serial_ > best->serial_)) {
      best = collider;
      bestZ = z;
    }
  });
  return best;
}

// Fills `out` with the colliders whose shapes touch the circle, in order of entry into the world,
// so that the result does not depend on how Box2D's tree is laid out.
std::size_t PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask layers,
                                        std::vector<Ref<Collider2D>>& out) {
  SyncTransforms();
  out.clear();
  if (!guard_.Query(center, radius)) return 0;
  b2CircleShape circle;
  // The guard looks only at the magnitude, so a negative radius gets this far and becomes 0.
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform at;
  at.Set(ToB2(center), 0);
  const b2Vec2 reach(circle.m_radius, circle.m_radius);
  Query(*world_, b2AABB{at.p - reach, at.p + reach}, [&](b2Fixture& fixture) {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider->IsLive() || !layers.Contains(collider->Object().Layer())) return;
    if (b2TestOverlap(&circle, 0, fixture.GetShape(), 0, at, fixture.GetBody()->GetTransform())) {
      out.emplace_back(collider);
    }
  });
  // Every entry was live a moment ago, so Raw() is the collider itself.
  std::sort(out.begin(), out.end(), [](const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
    return a.Raw()->serial_ < b.Raw()->serial_;
  });
  return out.size();
}

// A coarse search: it reports colliders whose boxes in the broad phase overlap the area, without
// testing the shapes. Box2D keeps those boxes slightly enlarged, so some results may lie just
// outside. Unlike the other queries it neither syncs nor sorts, so the caller must sync first if
// objects have moved, and must not rely on the order.
std::size_t PhysicsWorld::CollidersNear(Vec2 min, Vec2 max, LayerMask layers,
                                        std::vector<Ref<Collider2D>>& out) {
  out.clear();
  const Vec2 half = (max - min) * 0.5f;
  // The area is checked as a centre and its larger half side: (0, 0) to (4, 2) is tested as the
  // point (2, 1) with a reach of 2.
  if (!guard_.Query(min + half, std::max(std::abs(half.x), std::abs(half.y)))) return 0;
  Query(*world_, b2AABB{ToB2(min), ToB2(max)}, [&](b2Fixture& fixture) {
    Collider2D* collider = ColliderOf(fixture);
    if (collider->IsLive() && layers.Contains(collider->Object().Layer())) {
      out.emplace_back(collider);
    }
  });
  return out.size();
}

}  // namespace meteors
