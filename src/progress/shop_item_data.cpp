/*
 * Registers the shop entry's data with the type system, tying each field to its name in data and
 * bounding the price by DataLimits::kAmount either way.
 */
#include "progress/shop_item_data.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<ShopItemData> registration;
}  // namespace

void ShopItemData::Describe(TypeBuilder<ShopItemData>& type) {
  type.Field<&ShopItemData::keyName>("keyName")
      .Field<&ShopItemData::type>("Type")
      .Field<&ShopItemData::price>("price")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&ShopItemData::ItemStatus>("ItemStatus");
}

}  // namespace meteors
