#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// A person's steps: shows the pictures of `frames` one after another, each for
// frameSeconds of game time, on the sprite of its own object. Drawing only, so the
// steps stop with the game and nothing else depends on them.
class PersonWalkCycle : public Component {
 public:
  // Empty, the person keeps the picture it has.
  std::vector<Sprite> frames;
  // 0 or less keeps the first picture.
  float frameSeconds = 0.15f;

  void OnCreate() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<PersonWalkCycle>& type);

 private:
  Ref<SpriteRenderer> picture;
  float shownFor = 0;
  std::size_t shown = 0;
};

}  // namespace meteors
