#include "platform/render/sprite_draw_list.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace meteors {

void SpriteDrawList::Collect(const World& world, std::vector<const SpriteRenderer*>& out) {
  out.clear();
  world.ForEachActiveObject([&](GameObject& object) {
    for (const auto& component : object.Components()) {
      const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get());
      if (renderer && renderer->IsActiveAndEnabled() && !renderer->sprite.IsEmpty()) {
        out.push_back(renderer);
      }
    }
  });
  std::ranges::stable_sort(out, {}, [](const SpriteRenderer* r) { return r->sortingOrder; });
}

}  // namespace meteors
