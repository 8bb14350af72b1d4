#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The first meteor to land ends the level, so the ground base warns of it: under every
// falling meteor whose lowest point is less than `warningHeight` above the base's top, the
// base glows at the meteor's x, the stronger the lower the meteor, with a gentle pulse. A
// meteor held still by a finger, or thrown (off the "Meteors" layer), shows none.
//
// The base is the object tagged "Ground_Base" (each world has one, the tutorial too). The
// meteors over it are found in the physics world's broad phase, which leaves play as it
// is, every `searchSeconds` of game time, and those found are followed every frame: one
// that enters the band between two searches shows that much later, while its glow is still
// faint. The glows are `glowCount` sprite objects made under this object when it is
// created and placed anew every frame, for the lowest meteors when there are more; they
// carry no tag, so they are no part of play.
class GroundBaseGlow : public Component {
 public:
  struct Glow {
    float x = 0;
    float width = 0;
    float strength = 0;
  };

  Sprite glowSprite;
  Color glowColor{1, 1, 1, 1};
  int glowCount = 6;
  float warningHeight = 3;
  float searchSeconds = 0.1f;
  // The glow's width per unit of the meteor's width, and its height at full strength.
  float widthPerMeteorWidth = 2.6f;
  float glowHeight = 1.4f;
  float pulsesPerSecond = 2.5f;
  // How far each pulse dims the glow: 0 keeps it steady, 1 takes it down to nothing.
  float pulseDepth = 0.3f;
  int sortingOrder = -9;

  // 0 from `warningHeight` above the base up, rising evenly to 1 at the base's top.
  static float Strength(float heightAboveBase, float warningHeight);

  void OnCreate() override;
  void OnFrame() override;

  // The glows shown this frame, in no particular order.
  std::span<const Glow> Glows() const { return {glows.data(), shownCount}; }

  static void Describe(TypeBuilder<GroundBaseGlow>& type);

 private:
  // Whether there is a base; its top is read when it is found, as the base never moves.
  bool FindBase();
  void SearchNearBase();
  void Consider(const Collider2D& collider);
  void Draw();

  Ref<GameObject> base;
  float baseTop = 0;
  double nextSearch = 0;
  std::vector<Ref<Collider2D>> nearBase;
  std::vector<SpriteRenderer*> pictures;
  // One for each picture; the first `shownCount` are this frame's.
  std::vector<Glow> glows;
  std::size_t shownCount = 0;
};

}  // namespace meteors
