/*
 * Lets a test build a small physics scene and read back, as text, which begin events its objects
 * received. Spawn makes an object, the component helpers equip it, and Steps drives the engine,
 * during which the probes append to the shared log_. Take then hands over the lines in order of
 * delivery. A probe's action runs inside that delivery, so a test can change the world in the
 * middle of it.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors::testing {

// Writes "label.contact(Other)" or "label.trigger(Other)" for every begin it receives,
// then runs its action, if any.
class ContactProbe : public Component {
 public:
  using Action = std::function<void(ContactProbe&, GameObject& other)>;

  std::string label = "?";
  std::vector<std::string>* log = nullptr;
  Action onBegin;
  Vec2 lastPoint;
  Vec2 ownPositionAtContact;

  void OnContactBegin(const Contact& contact) override {
    lastPoint = contact.point;
    Note("contact", contact.other);
  }
  void OnTriggerBegin(const TriggerContact& contact) override { Note("trigger", contact.other); }

 private:
  void Note(const std::string& kind, GameObject& other) {
    // Taken before the action runs, so it shows where the object stood on delivery even if the
    // action moves it.
    ownPositionAtContact = GetTransform().Position().XY();
    // The line is written first because the action may destroy the other object, whose name is
    // needed here.
    if (log) log->push_back(label + "." + kind + "(" + other.Name() + ")");
    if (onBegin) onBegin(*this, other);
  }
};

// An engine of its own with a few layers, gravity (0, -10) and helpers that build bodies
// and run whole physics steps.
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kStep = Clock::kPhysicsStep;

  PhysicsTest() {
    TagsAndLayers::Configure({"Untagged"}, {"Default", "Meteors", "Thrown_Meteor", "Destroyers"});
    physics_.SetGravity({0, -10});
  }

  // The name has to be one of the configured layers, since the lookup result is dereferenced
  // directly.
  static int Layer(std::string_view name) { return *TagsAndLayers::FindLayer(name); }

  GameObject& Spawn(std::string name, Vec2 position, float z = 0) {
    GameObject& object = world_.CreateObject(std::move(name));
    object.GetTransform().SetPosition({position.x, position.y, z});
    return object;
  }
  static Rigidbody2D& Body(GameObject& object, float gravityScale = 1) {
    auto& body = *object.AddComponent<Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    return body;
  }
  static CircleCollider2D& Circle(GameObject& object, float radius, bool trigger = false) {
    auto& circle = *object.AddComponent<CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetTrigger(trigger);
    return circle;
  }
  static BoxCollider2D& Box(GameObject& object, Vec2 size, bool trigger = false) {
    auto& box = *object.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }
  ContactProbe& Probe(GameObject& object, std::string label) {
    auto& probe = *object.AddComponent<ContactProbe>();
    probe.label = std::move(label);
    probe.log = &log_;
    return probe;
  }

  void Steps(int count) {
    // A frame lasts one step length, so at time scale 1 a count of 50 covers one second in steps
    // of 0.02.
    for (int i = 0; i < count; ++i) engine_.RunFrame(kStep);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    // Swapping empties the log, so the next call returns just the newer lines.
    taken.swap(log_);
    return taken;
  }

  std::vector<std::string> log_;
  // Declared before the two references, which are bound from it, and after log_, which therefore
  // outlives the probes that point to it.
  Engine engine_;
  World& world_ = engine_.GetWorld();
  PhysicsWorld& physics_ = engine_.GetPhysics();
};

}  // namespace meteors::testing
