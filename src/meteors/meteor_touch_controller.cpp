#include "meteors/meteor_touch_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<MeteorTouchController> registration("MeteorTouchController");
}  // namespace

}  // namespace meteors
