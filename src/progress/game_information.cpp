#include "progress/game_information.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {

const ComponentRegistration<GameInformation> registration("GameInformation");

constexpr const char* kFirstStartMeteor = "Asteroid Meteor";

}  // namespace

std::string GameInformation::LoadCurrentMeteor() const { return kFirstStartMeteor; }

}  // namespace meteors
