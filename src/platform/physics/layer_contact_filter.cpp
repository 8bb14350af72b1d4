/*
 * Answers Box2D's question whether two fixtures may touch, from the objects behind them; the
 * same-object test comes before the layer matrix.
 */
#include "platform/physics/layer_contact_filter.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const GameObject& first = ColliderOf(*a)->Object();
  const GameObject& second = ColliderOf(*b)->Object();
  if (&first == &second) return false;
  return TagsAndLayers::LayersCollide(first.Layer(), second.Layer());
}

}  // namespace meteors
