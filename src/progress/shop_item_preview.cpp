/*
 * Fills a shop entry once at start, matching pictures to places by index and using the item's
 * keyName as the title's phrase.
 */
#include "progress/shop_item_preview.h"

#include "platform/data/type_builder.h"
#include "platform/ui/image.h"
#include "progress/shop_item_data.h"
#include "screens/localized_text.h"

namespace meteors {

namespace {
const TypeRegistration<ShopItemPreview> registration;
}  // namespace

void ShopItemPreview::Describe(TypeBuilder<ShopItemPreview>& type) {
  type.Field<&ShopItemPreview::pictures>("pictures")
      .Field<&ShopItemPreview::previews>("previews")
      .Required()
      .Field<&ShopItemPreview::title>("title")
      .Required()
      .Requires<ShopItemData>();
}

void ShopItemPreview::OnStart() {
  // Stops at the shorter list: 2 pictures for 3 places leave the third untouched.
  for (std::size_t i = 0; i < pictures.size() && i < previews.size(); ++i) {
    previews[i]->SetSprite(pictures[i]);
  }
  // Set before enabling, so the label comes on with its phrase in place.
  title->phrase = GetComponent<ShopItemData>()->keyName;
  title->SetEnabled(true);
}

}  // namespace meteors
