#pragma once

#include <box2d/box2d.h>

#include "platform/physics/layer_pair_search.h"

namespace meteors {

// Lets two shapes meet when their objects' layers collide in the project's matrix, which
// their fixtures carry as Box2D's category and mask bits (FilterFor), and never two shapes
// of one object. A world with this filter finds its pairs with the filter's own search by
// layers, which offers no pair whose bits keep it apart.
class LayerContactFilter : public b2ContactFilter {
 public:
  // The bits of a shape on `layer`: the layer's own bit and its row of the matrix. A layer
  // number out of range meets nothing, as in the matrix.
  static b2Filter FilterFor(int layer);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  LayerPairSearch& PairSearch() { return pairs_; }

 private:
  LayerPairSearch pairs_{true};
};

}  // namespace meteors
