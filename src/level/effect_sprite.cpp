/*
 * Builds a child object with a sprite renderer and returns that renderer, through which the caller
 * can later show it.
 */
#include "level/effect_sprite.h"

#include "platform/scene/world.h"

namespace meteors {

SpriteRenderer& EffectSprite::Make(GameObject& parent, std::string name, const Sprite& picture,
                                   Color color, int sortingOrder) {
  GameObject& object = parent.GetWorld()->CreateObject(std::move(name));
  object.SetParent(&parent, false);
  auto* renderer = object.AddComponent<SpriteRenderer>();
  renderer->sprite = picture;
  renderer->pixelsPerUnit = 100;
  renderer->sortingOrder = sortingOrder;
  renderer->color = color;
  // Has to follow the colour copy, which would otherwise restore the caller's alpha.
  renderer->color.a = 0;
  return *renderer;
}

}  // namespace meteors
