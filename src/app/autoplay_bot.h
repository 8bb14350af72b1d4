#pragma once

#include <cstdint>
#include <vector>

#include "app/bot_menu_driver.h"
#include "app/tutorial_bot.h"
#include "platform/input/input_source.h"
#include "platform/math/random.h"
#include "platform/math/vec2.h"
#include "platform/scene/ref.h"

namespace meteors {

class Camera;
class Engine;
class GameManager;
class GameObject;
class MeteorTouchController;
class PlatformServices;
struct CameraView;

// The player of --autoplay. It plays the level as a fair human would, through the touch
// path a player uses: one finger at a time, a pause to react after each throw, a touch
// that begins on a meteor, a short swipe, a lift further on. It never reads the random
// generator of the game, only its own, seeded from the run's seed, so that a seeded run
// repeats exactly.
//
// What it aims at: it takes the lowest meteor on screen as the most pressing one, and
// throws at it the nearest meteor above it whose own nearest lower meteor it is, provided
// the thrown one is no bigger (so the thrown one breaks in the strike and nothing flies on
// into the base) and no smaller meteor is in the way. When no meteor can be thrown at it
// and it can be held itself, it throws it upwards, at the nearest meteor above or off the
// top of the screen. Otherwise it looks at the next lowest meteor in the same way.
//
// While no meteor is near the base it goes for pickups first, power-ups before stars: a
// pickup in sight gets the nearest meteor below it, within reach and with nothing in the
// way, thrown through it.
// An explosion meteor is struck only when another meteor lies within its blast, so that
// it takes others with it, or when it is near the base; otherwise it is left for later
// (it may still be thrown upwards at a meteor above, where it blasts).
//
// It never touches a meteor that lies under one of the level's controls. A touch that did
// not take hold of its meteor (another collider over it took the touch) is lifted and the
// bot looks again; a meteor still held after the lift is touched and thrown again.
//
// In the tutorial it leaves the play to its TutorialBot; the level's menus are left to its
// BotMenuDriver, which also ends the run.
class AutoplayBot : public InputSource {
 public:
  AutoplayBot(Engine& engine, PlatformServices& services, std::uint64_t seed);

  void Feed(Input& input, double unscaledTime) override;

 private:
  enum class Step { Looking, Holding, Swiping, Lifted };

  // A meteor as seen when a throw is planned.
  struct Seen {
    GameObject* object = nullptr;
    // Place in the search order.
    std::size_t order = 0;
    Vec2 position;
    Vec2 velocity;
    float radius = 0;
    int level = 0;
    bool holdable = false;
    bool explosive = false;
    // Its nearest meteor lower down, if any.
    const Seen* below = nullptr;
  };

  GameManager* FindGameManager(double unscaledTime);
  bool LevelRunning(const GameManager* manager) const;

  void Look(Input& input, double unscaledTime);
  void Hold(Input& input, double unscaledTime);
  void Swipe(Input& input);
  void CheckLift(Input& input, double unscaledTime);
  void GiveUp(Input& input, double unscaledTime, double wait);

  // The meteors and pickups in sight.
  void SeeView(const CameraView& view);
  const Seen* NearestBelow(const Seen& meteor) const;
  const Seen* NearestAbove(const Seen& meteor) const;
  bool NearBase(const Seen& meteor) const;
  // Whether a throw from `thrown` to `to` misses every meteor but `target` smaller than
  // `blockingBelow` (a level).
  bool PathClear(const Seen& thrown, Vec2 to, const Seen* target, int blockingBelow) const;
  // Whether a meteor other than `thrown` lies within the blast of `explosive`.
  bool TakesOthers(const Seen& explosive, const Seen& thrown) const;
  // Chooses the meteor to throw and what at; returns the chosen one's entry.
  Seen* Plan();
  Seen* PlanPickupThrow();
  void Press(Input& input, Vec2 screen);
  // The lift point for the throw as things stand now.
  Vec2 SwipeEnd() const;
  MeteorTouchController* HeldController() const;
  bool ProjectileInPlay() const;

  Engine& engine_;
  Random random_;
  BotMenuDriver menus_;
  TutorialBot tutorialBot_;

  Ref<GameManager> gameManager_;
  Ref<Camera> camera_;
  double nextManagerSearch_ = 0;

  Step step_ = Step::Looking;
  double nextLook_ = 0;
  double holdUntil_ = 0;
  int finger_ = 0;
  int swipeFrame_ = 0;
  Vec2 pressedAt_;
  // Each throw is a little off, as a finger is.
  float aimError_ = 0;
  Ref<GameObject> projectile_;
  Ref<GameObject> target_;

  std::vector<Seen> seen_;
  // Pickups in sight, as entries of their own (object and position only): power-ups
  // first, then stars.
  std::vector<Seen> pickups_;
  std::vector<Seen> stars_;
  // A meteor lower than this, in world y, is near the base.
  float baseZoneTop_ = 0;
};

}  // namespace meteors
