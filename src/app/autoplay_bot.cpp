#include "app/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/game_names.h"
#include "level/game_manager.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/input/input.h"
#include "platform/math/angle.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/platform_services.h"

namespace meteors {

namespace {

// More things than a screen ever shows at once.
constexpr std::size_t kSightRoom = 256;
// A human needs this long, in seconds, to see where things stand after a throw and go for
// the next meteor.
constexpr double kReactionMin = 0.3;
constexpr double kReactionMax = 0.6;
// A finger rests this long on a meteor before it swipes.
constexpr double kHoldSeconds = 0.05;
// The swipe: so many frames of moving, then the lift, this far from the touch-down.
constexpr int kSwipeFrames = 3;
constexpr float kSwipePixels = 90;
// How far off a throw may go, in degrees either way.
constexpr float kAimErrorDegrees = 2.5f;
// Nothing worth doing on screen: look again this soon.
constexpr double kIdleLook = 0.1;
// A touch that missed its meteor: try again this soon.
constexpr double kRetryLook = 0.05;
// The game manager of a scene without one is looked for again this often.
constexpr double kManagerSearchInterval = 1;
// A meteor just coming in at the top, within this band of the view in world units, is
// left until it is well in sight.
constexpr float kTopBand = 1.8f;
// A meteor counts as above or below another one by at least this much.
constexpr float kMinHeightGap = 0.3f;
// A frame and a step pass between the last look and the throw.
constexpr float kThrowLatency = 2.0f / 60;
// A meteor in this lower share of the view is near the base: pickups wait.
constexpr float kBaseZoneShare = 0.5f;
// A pickup further than this from the meteor thrown at it, in world units, is out of
// reach: the aim error would make the throw miss it.
constexpr float kPickupReach = 6;
// The explosion meteor's blast radius.
constexpr float kBlastRadius = 2.5f;
// Any meteor in the way stops a throw at a pickup.
constexpr int kEveryLevel = std::numeric_limits<int>::max();

// The power-up pickups; a kind the level lacks is simply never seen.
constexpr std::array<const ProjectTag*, 3> kPowerUpKinds{&GameTags::kBlackHole, &GameTags::kShield,
                                                         &GameTags::kSuperMeteor};

float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// Distance from p to the segment from a to b.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  if (lengthSquared <= 0) return Distance(p, a);
  const Vec2 ap = p - a;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f);
  return Distance(p, a + ab * t);
}

// The one of `meteors` nearest to `from` among those that `count`; on a tie, the first.
template <class Meteors, class Counts>
auto* Nearest(Meteors& meteors, Vec2 from, Counts&& count) {
  decltype(&*meteors.begin()) nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto& other : meteors) {
    if (!count(other)) continue;
    const float d = Distance(other.position, from);
    if (d < best) {
      best = d;
      nearest = &other;
    }
  }
  return nearest;
}

template <std::size_t N>
bool HasTagOf(const GameObject& object, const std::array<const ProjectTag*, N>& kinds) {
  return std::ranges::any_of(kinds,
                             [&](const ProjectTag* kind) { return object.CompareTag(*kind); });
}

Vec2 Rotated(Vec2 v, float degrees) {
  const float radians = DegreesToRadians(degrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, PlatformServices& services, std::uint64_t seed)
    // Its own generator: the bot must not shift the game's draws.
    : engine_(engine),
      random_(seed ^ 0x9e3779b97f4a7c15ULL),
      menus_(engine, services),
      tutorialBot_(engine) {
  // Room for more than a screen ever shows, so that looking allocates nothing; the stars
  // join the pickups.
  seen_.reserve(kSightRoom);
  stars_.reserve(kSightRoom);
  pickups_.reserve(2 * kSightRoom);
}

void AutoplayBot::Feed(Input& input, double unscaledTime) {
  if (tutorialBot_.Feed(input, unscaledTime)) return;
  GameManager* manager = FindGameManager(unscaledTime);
  menus_.Feed(input, manager, unscaledTime);
  if (!LevelRunning(manager)) {
    if (step_ != Step::Looking) GiveUp(input, unscaledTime, kIdleLook);
    return;
  }
  switch (step_) {
    case Step::Looking:
      Look(input, unscaledTime);
      break;
    case Step::Holding:
      Hold(input, unscaledTime);
      break;
    case Step::Swiping:
      Swipe(input);
      break;
    case Step::Lifted:
      CheckLift(input, unscaledTime);
      break;
  }
}

GameManager* AutoplayBot::FindGameManager(double unscaledTime) {
  if (GameManager* manager = gameManager_.Get(); manager && camera_) return manager;
  if (unscaledTime < nextManagerSearch_) return nullptr;
  nextManagerSearch_ = unscaledTime + kManagerSearchInterval;
  gameManager_ = engine_.GetWorld().FindFirstComponent<GameManager>();
  // The level's camera goes with the level: looked up once, not on every frame.
  camera_ = Camera::Main(engine_.GetWorld());
  return camera_ ? gameManager_.Get() : nullptr;
}

bool AutoplayBot::LevelRunning(const GameManager* manager) const {
  return manager && !manager->IsGamePaused() && engine_.GetClock().TimeScale() > 0 &&
         camera_->IsActiveAndEnabled();
}

void AutoplayBot::Look(Input& input, double unscaledTime) {
  if (unscaledTime < nextLook_) return;
  SeeView(camera_->View());
  Vec2 screen;
  for (;;) {
    Seen* chosen = Plan();
    if (!chosen) {
      nextLook_ = unscaledTime + kIdleLook;
      return;
    }
    screen = camera_->WorldToScreenPoint({chosen->position.x, chosen->position.y, 0}).XY();
    // A finger there would press the pause or the sound button instead: not that one.
    if (!engine_.GetUi().TargetAt(screen)) break;
    chosen->holdable = false;
  }
  Press(input, screen);
  holdUntil_ = unscaledTime + kHoldSeconds;
  step_ = Step::Holding;
}

void AutoplayBot::Press(Input& input, Vec2 screen) {
  ++finger_;
  pressedAt_ = screen;
  aimError_ = random_.Range(-kAimErrorDegrees, kAimErrorDegrees);
  input.Press(finger_, screen);
}

void AutoplayBot::Hold(Input& input, double unscaledTime) {
  if (!ProjectileInPlay() || !HeldController()) {
    // The touch-down went unseen, or fell on something else: lift and look again.
    GiveUp(input, unscaledTime, kRetryLook);
    return;
  }
  if (unscaledTime < holdUntil_) return;
  swipeFrame_ = 0;
  step_ = Step::Swiping;
  Swipe(input);
}

void AutoplayBot::Swipe(Input& input) {
  if (!ProjectileInPlay()) {
    input.Release(finger_, pressedAt_);
    step_ = Step::Lifted;
    return;
  }
  const Vec2 end = SwipeEnd();
  if (swipeFrame_ < kSwipeFrames) {
    ++swipeFrame_;
    const float part = static_cast<float>(swipeFrame_) / (kSwipeFrames + 1);
    input.Move(finger_, pressedAt_ + (end - pressedAt_) * part);
    return;
  }
  input.Release(finger_, end);
  step_ = Step::Lifted;
}

void AutoplayBot::CheckLift(Input& input, double unscaledTime) {
  if (ProjectileInPlay() && HeldController()) {
    // The lift went unseen and the meteor is still held where it stopped: do it again.
    Press(input, pressedAt_);
    holdUntil_ = unscaledTime + kHoldSeconds;
    step_ = Step::Holding;
    return;
  }
  projectile_ = nullptr;
  target_ = nullptr;
  nextLook_ = unscaledTime +
              random_.Range(static_cast<float>(kReactionMin), static_cast<float>(kReactionMax));
  step_ = Step::Looking;
}

void AutoplayBot::GiveUp(Input& input, double unscaledTime, double wait) {
  if (input.IsDown(finger_)) input.Release(finger_, pressedAt_);
  projectile_ = nullptr;
  target_ = nullptr;
  nextLook_ = unscaledTime + wait;
  step_ = Step::Looking;
}

bool AutoplayBot::ProjectileInPlay() const {
  const GameObject* object = projectile_.Get();
  return object && object->ActiveInHierarchy();
}

MeteorTouchController* AutoplayBot::HeldController() const {
  MeteorTouchController* touch = projectile_->GetComponent<MeteorTouchController>();
  return touch && touch->isHoldMeteor ? touch : nullptr;
}

Vec2 AutoplayBot::SwipeEnd() const {
  const Vec2 from = projectile_->GetTransform().Position().XY();
  Vec2 direction{0, 1};
  if (const GameObject* target = target_.Get(); target && target->ActiveInHierarchy()) {
    Vec2 aim = target->GetTransform().Position().XY();
    const MeteorTouchController* touch = projectile_->GetComponent<MeteorTouchController>();
    const float speed = touch ? touch->throwForce : 1;
    if (const Rigidbody2D* body = target->GetComponent<Rigidbody2D>()) {
      aim = aim + body->Velocity() * (Distance(aim, from) / speed + kThrowLatency);
    }
    direction = (aim - from).Normalized();
  }
  const Vec2 swipe = Rotated(direction, aimError_) * kSwipePixels;
  const Vec2 start = camera_->WorldToScreenPoint({from.x, from.y, 0}).XY();
  return start + swipe;
}

void AutoplayBot::SeeView(const CameraView& view) {
  seen_.clear();
  pickups_.clear();
  stars_.clear();
  const float top = view.position.y + view.orthographicSize;
  const float bottom = view.position.y - view.orthographicSize;
  const float left = view.position.x - view.HalfWidth();
  const float right = view.position.x + view.HalfWidth();
  baseZoneTop_ = bottom + 2 * view.orthographicSize * kBaseZoneShare;
  // One walk over the scene for every kind of meteor and pickup.
  engine_.GetWorld().ForEachActiveObject([&](GameObject& object) {
    const bool powerUp = HasTagOf(object, kPowerUpKinds);
    if (powerUp || HasTagOf(object, GameTags::kStarKinds)) {
      const Vec2 position = object.GetTransform().Position().XY();
      if (position.y < top - kTopBand && position.y > bottom && position.x > left &&
          position.x < right) {
        (powerUp ? pickups_ : stars_)
            .push_back({.object = &object, .position = position, .velocity = {}});
      }
      return;
    }
    if (!HasTagOf(object, GameTags::kMeteorKinds) ||
        object.CompareLayer(GameLayers::kThrownMeteor)) {
      return;
    }
    const MeteorData* data = object.GetComponent<MeteorData>();
    if (!data) return;
    Seen meteor;
    meteor.object = &object;
    meteor.order = seen_.size();
    meteor.position = object.GetTransform().Position().XY();
    const CircleCollider2D* collider = object.GetComponent<CircleCollider2D>();
    meteor.radius = collider ? collider->Radius() * object.GetTransform().LossyScale().x : 0;
    // Only what shows on screen counts.
    if (meteor.position.y - meteor.radius > top || meteor.position.y < bottom ||
        meteor.position.x < left || meteor.position.x > right) {
      return;
    }
    if (const Rigidbody2D* body = object.GetComponent<Rigidbody2D>()) {
      meteor.velocity = body->Velocity();
    }
    meteor.level = static_cast<int>(data->Level());
    const MeteorTouchController* touch = object.GetComponent<MeteorTouchController>();
    meteor.holdable = touch && touch->Enabled() && !touch->isHoldMeteor && !data->IsSolidMeteor() &&
                      meteor.position.y < top - kTopBand;
    meteor.explosive = object.CompareTag(GameTags::kExplosionMeteor);
    seen_.push_back(meteor);
  });
  // Lowest first: the most pressing meteor leads. Ties keep the search order (a plain
  // sort with the order as the tie-break needs no buffer, unlike a stable one).
  std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) {
    return a.position.y != b.position.y ? a.position.y < b.position.y : a.order < b.order;
  });
  for (Seen& meteor : seen_) meteor.below = NearestBelow(meteor);
  pickups_.insert(pickups_.end(), stars_.begin(), stars_.end());
}

const AutoplayBot::Seen* AutoplayBot::NearestBelow(const Seen& meteor) const {
  return Nearest(seen_, meteor.position, [&](const Seen& other) {
    return other.position.y <= meteor.position.y - kMinHeightGap;
  });
}

const AutoplayBot::Seen* AutoplayBot::NearestAbove(const Seen& meteor) const {
  return Nearest(seen_, meteor.position, [&](const Seen& other) {
    return other.position.y >= meteor.position.y + kMinHeightGap;
  });
}

bool AutoplayBot::NearBase(const Seen& meteor) const {
  return meteor.position.y - meteor.radius < baseZoneTop_;
}

bool AutoplayBot::PathClear(const Seen& thrown, Vec2 to, const Seen* target,
                            int blockingBelow) const {
  for (const Seen& other : seen_) {
    if (&other == &thrown || &other == target || other.level >= blockingBelow) continue;
    if (DistanceToSegment(other.position, thrown.position, to) < thrown.radius + other.radius) {
      return false;
    }
  }
  return true;
}

bool AutoplayBot::TakesOthers(const Seen& explosive, const Seen& thrown) const {
  return std::ranges::any_of(seen_, [&](const Seen& other) {
    return &other != &explosive && &other != &thrown &&
           Distance(other.position, explosive.position) <= kBlastRadius;
  });
}

AutoplayBot::Seen* AutoplayBot::PlanPickupThrow() {
  if (seen_.empty() || NearBase(seen_.front())) return nullptr;
  for (const Seen& pickup : pickups_) {
    // Upwards only: a meteor thrown down may fly on into the base.
    Seen* shooter = Nearest(seen_, pickup.position, [&](const Seen& candidate) {
      return candidate.holdable && pickup.position.y >= candidate.position.y + kMinHeightGap &&
             Distance(candidate.position, pickup.position) <= kPickupReach &&
             PathClear(candidate, pickup.position, nullptr, kEveryLevel);
    });
    if (shooter) {
      projectile_ = shooter->object;
      target_ = pickup.object;
      return shooter;
    }
  }
  return nullptr;
}

AutoplayBot::Seen* AutoplayBot::Plan() {
  if (Seen* shooter = PlanPickupThrow()) return shooter;
  for (Seen& threat : seen_) {
    // A lone explosion meteor is worth more later, among others, unless it is near the base.
    const bool mustTakeOthers = threat.explosive && !NearBase(threat);
    Seen* shooter = Nearest(seen_, threat.position, [&](const Seen& candidate) {
      return candidate.holdable && candidate.level <= threat.level && candidate.below == &threat &&
             // A smaller meteor in the way would break and let the thrown one fly on.
             PathClear(candidate, threat.position, &threat, candidate.level) &&
             (!mustTakeOthers || TakesOthers(threat, candidate));
    });
    if (shooter) {
      projectile_ = shooter->object;
      target_ = threat.object;
      return shooter;
    }
    if (threat.holdable) {
      const Seen* above = NearestAbove(threat);
      // Thrown at a meteor above, it blasts there; thrown off the top, it is wasted.
      if (mustTakeOthers && !above) continue;
      projectile_ = threat.object;
      target_ = above ? above->object : nullptr;
      return &threat;
    }
  }
  return nullptr;
}

}  // namespace meteors
