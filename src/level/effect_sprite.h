#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace meteors {

// A hidden, untagged sprite object under `parent` for a drawing-only effect to reuse: one
// world unit across per 100 pixels of its picture, its colour's alpha at 0 until shown.
class EffectSprite {
 public:
  static SpriteRenderer& Make(GameObject& parent, std::string name, const Sprite& picture,
                              Color color, int sortingOrder);
};

}  // namespace meteors
