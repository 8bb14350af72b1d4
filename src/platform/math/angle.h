#pragma once

#include <numbers>

namespace meteors {

// Rotations are kept in degrees, counter-clockwise, as data writes them; std::sin, std::cos,
// std::atan2 and Box2D work in radians. The float roundings are part of play: a formula equal
// on paper can give other last bits, and a replayed game then drifts.
constexpr float DegreesToRadians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180;
}
constexpr float RadiansToDegrees(float radians) {
  return radians * (180 / std::numbers::pi_v<float>);
}

}  // namespace meteors
