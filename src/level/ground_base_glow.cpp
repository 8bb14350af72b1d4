#include "level/ground_base_glow.h"

#include <algorithm>

#include "core/game_names.h"
#include "core/triangle_wave.h"
#include "level/effect_sprite.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<GroundBaseGlow> registration;

// The glow picture's line along the base's top, as a share of its height from its top
// edge: above it the glow rises, below it the glow spills over the base's face.
constexpr float kGroundLine = 0.8f;
// Room for the meteors found near the base in one frame, far more than ever fall at once.
constexpr std::size_t kMostNearBase = 32;
// A faint glow stands this share of its full height and grows to all of it.
constexpr float kLeastHeight = 0.5f;

// The top edge of the base's box, or the base's own y when it has none.
float TopOf(const GameObject& base) {
  const Transform& transform = base.GetTransform();
  const float y = transform.Position().y;
  const auto* box = base.GetComponent<BoxCollider2D>();
  if (!box) return y;
  const Collider2D::Geometry shape = box->ScaledGeometry(transform.LossyScale().XY());
  return y + shape.center.y + shape.halfSize.y;
}

}  // namespace

void GroundBaseGlow::Describe(TypeBuilder<GroundBaseGlow>& type) {
  type.Field<&GroundBaseGlow::glowSprite>("glowSprite")
      .Field<&GroundBaseGlow::glowColor>("glowColor")
      .Field<&GroundBaseGlow::glowCount>("glowCount")
      .Within(0, DataLimits::kEffectCopies)
      .Field<&GroundBaseGlow::warningHeight>("warningHeight")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kWorldExtent)
      .Field<&GroundBaseGlow::searchSeconds>("searchSeconds")
      .Within(0, DataLimits::kSeconds)
      .Field<&GroundBaseGlow::widthPerMeteorWidth>("widthPerMeteorWidth")
      .Within(0, DataLimits::kScale)
      .Field<&GroundBaseGlow::glowHeight>("glowHeight")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&GroundBaseGlow::pulsesPerSecond>("pulsesPerSecond")
      .Within(0, DataLimits::kRate)
      .Field<&GroundBaseGlow::pulseDepth>("pulseDepth")
      .Within(0, 1)
      .Field<&GroundBaseGlow::sortingOrder>("sortingOrder")
      .Within(-DataLimits::kSortingOrder, DataLimits::kSortingOrder);
}

float GroundBaseGlow::Strength(float heightAboveBase, float warningHeight) {
  return std::clamp(1 - heightAboveBase / warningHeight, 0.0f, 1.0f);
}

void GroundBaseGlow::OnCreate() {
  for (int i = 0; i < glowCount; ++i) {
    pictures.push_back(&EffectSprite::Make(Object(), "Glow", glowSprite, glowColor, sortingOrder));
  }
  glows.resize(pictures.size());
  nearBase.reserve(kMostNearBase);
}

void GroundBaseGlow::OnFrame() {
  const std::size_t shownBefore = shownCount;
  shownCount = 0;
  if (FindBase()) {
    SearchNearBase();
    for (const Ref<Collider2D>& found : nearBase) {
      if (const Collider2D* collider = found.Get()) Consider(*collider);
    }
    if (shownCount > 0) Draw();
  }
  for (std::size_t i = shownCount; i < shownBefore; ++i) pictures[i]->color.a = 0;
}

bool GroundBaseGlow::FindBase() {
  const GameObject* known = base.Get();
  if (known && known->ActiveInHierarchy()) return true;
  base = GetWorld().FindWithTag(GameTags::kGroundBase);
  if (!base) return false;
  baseTop = TopOf(*base);
  nextSearch = 0;
  return true;
}

void GroundBaseGlow::SearchNearBase() {
  const double now = GetClock().GameTime();
  if (now < nextSearch) return;
  nextSearch = now + searchSeconds;
  const LayerMask falling = LayerMask().With(GameLayers::kMeteors.Id());
  const auto across = static_cast<float>(DataLimits::kWorldExtent);
  GetPhysics().CollidersNear({-across, baseTop - warningHeight}, {across, baseTop + warningHeight},
                             falling, nearBase);
}

void GroundBaseGlow::Consider(const Collider2D& collider) {
  // Found by an earlier search, it may have left play or been thrown since.
  const GameObject& meteor = collider.Object();
  if (!meteor.ActiveInHierarchy() || !meteor.CompareLayer(GameLayers::kMeteors)) return;
  const Rigidbody2D* body = collider.AttachedRigidbody();
  if (glows.empty() || !body || body->Velocity().y >= 0) return;
  const Transform& transform = collider.GetTransform();
  const Collider2D::Geometry shape = collider.ScaledGeometry(transform.LossyScale().XY());
  const bool round = shape.kind == Collider2D::Geometry::Kind::Circle;
  const Vec2 half = round ? Vec2{shape.radius, shape.radius} : shape.halfSize;
  const Vec2 centre = transform.Position().XY() + shape.center;
  const float strength = Strength(centre.y - half.y - baseTop, warningHeight);
  if (strength <= 0) return;
  const Glow glow{centre.x, 2 * half.x * widthPerMeteorWidth, strength};
  if (shownCount < glows.size()) {
    glows[shownCount++] = glow;
    return;
  }
  auto weakest = std::min_element(glows.begin(), glows.end(), [](const Glow& a, const Glow& b) {
    return a.strength < b.strength;
  });
  if (weakest->strength < strength) *weakest = glow;
}

void GroundBaseGlow::Draw() {
  const auto time = static_cast<float>(GetClock().GameTime());
  // The triangle wave rises and falls once in 2 units of its argument.
  const float pulse = 1 - pulseDepth * TriangleWave(2 * pulsesPerSecond * time);
  for (std::size_t i = 0; i < shownCount; ++i) {
    const Glow& glow = glows[i];
    const float height = glowHeight * (kLeastHeight + (1 - kLeastHeight) * glow.strength);
    Transform& transform = pictures[i]->GetTransform();
    transform.SetPosition({glow.x, baseTop + (kGroundLine - 0.5f) * height, 0});
    transform.SetLocalScale({glow.width, height, 1});
    pictures[i]->color.a = glowColor.a * glow.strength * pulse;
  }
}

}  // namespace meteors
