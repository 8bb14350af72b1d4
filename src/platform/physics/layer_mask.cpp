/*
 * Reads a list of layer names into a mask, adding one bit per name, so a repeated name changes
 * nothing and an empty list gives an empty mask.
 */
#include "platform/physics/layer_mask.h"

#include <string>

#include "platform/scene/tags_and_layers.h"

namespace meteors {

void FieldCodec<LayerMask>::Load(LayerMask& value, const DataNode& node, LoadContext& context) {
  if (!node.IsArray()) FailExpected("a list of layer names", node, context);
  LayerMask mask;
  for (std::size_t i = 0; i < node.Size(); ++i) {
    context.PushIndex(i);
    const DataNode item = node.At(i);
    if (!item.IsString()) FailExpected("a layer name", item, context);
    const std::string name = item.AsString();
    const auto layer = TagsAndLayers::FindLayer(name);
    if (!layer) context.Fail("unknown layer '" + name + "'");
    mask = mask.With(*layer);
    context.Pop();
  }
  // Assigned after the whole list has been read.
  value = mask;
}

}  // namespace meteors
