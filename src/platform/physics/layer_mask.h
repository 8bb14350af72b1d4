#pragma once

#include <cstdint>

#include "platform/data/field_codec.h"

namespace meteors {

// A set of layers, one bit per layer number. In data it is a list of layer names:
// "layerMask": ["Meteors", "Thrown_Meteor"].
class LayerMask {
 public:
  constexpr LayerMask() = default;
  static constexpr LayerMask All() { return LayerMask(~std::uint32_t{0}); }
  static constexpr LayerMask FromBits(std::uint32_t bits) { return LayerMask(bits); }

  constexpr LayerMask With(int layer) const {
    return InRange(layer) ? LayerMask(bits_ | (std::uint32_t{1} << layer)) : *this;
  }
  constexpr bool Contains(int layer) const {
    return InRange(layer) && ((bits_ >> layer) & 1u) != 0;
  }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}
  static constexpr bool InRange(int layer) { return layer >= 0 && layer < 32; }

  std::uint32_t bits_ = 0;
};

// A list of layer names; an unknown name stops the load with its place in the file.
template <>
struct FieldCodec<LayerMask> {
  static void Load(LayerMask& value, const DataNode& node, LoadContext& context);
  static void Remap(LayerMask&, ReferenceRemapper&) {}
};

}  // namespace meteors
