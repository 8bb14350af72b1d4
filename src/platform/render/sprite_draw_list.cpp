#include "platform/render/sprite_draw_list.h"

#include <cstddef>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace meteors {

void SpriteDrawList::Collect(const World& world, std::vector<const SpriteRenderer*>& out) {
  out.clear();
  world.ForEachShownObject([&](GameObject& object) {
    for (const auto& component : object.Components()) {
      const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get());
      if (renderer && renderer->IsActiveAndEnabled() && !renderer->sprite.IsEmpty()) {
        out.push_back(renderer);
      }
    }
  });
  // An insertion sort: stable like std::stable_sort, but without its temporary buffer,
  // so a steady frame allocates nothing. The list is short and nearly sorted.
  for (std::size_t i = 1; i < out.size(); ++i) {
    const SpriteRenderer* moving = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > moving->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

}  // namespace meteors
