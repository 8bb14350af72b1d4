#include "meteors/meteor_shape_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<MeteorShapeController> registration("MeteorShapeController");
}  // namespace

void MeteorShapeController::UpdateShape(bool isSolid) {
  showsSolid_ = isSolid;
  showsCracked_ = false;
}

void MeteorShapeController::ShowCrackedMeteor() { showsCracked_ = true; }

}  // namespace meteors
