#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Image;
class LocalizedText;

// What a shop entry shows besides its button: the pictures of what it gives (a world's
// sky, skyline and ground layered into a thumbnail, a skin's meteor) and its name, the
// phrase named after the item's keyName. The entry's template holds the places; an entry
// of the list names only its pictures, one for each place, in order.
class ShopItemPreview : public Component {
 public:
  static void Describe(TypeBuilder<ShopItemPreview>& type);

  // After every created handler of the entry, so that the name's label is ready for it.
  void OnStart() override;

  // One per place, in order; places past its end keep their template's picture.
  std::vector<Sprite> pictures;
  std::vector<Ref<Image>> previews;
  // Left disabled in data: it shows once it knows its phrase.
  Ref<LocalizedText> title;
};

}  // namespace meteors
