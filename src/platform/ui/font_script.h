#pragma once

namespace meteors {

// Which of the game's two font families draws a character.
enum class FontScript { Latin, Arabic };

}  // namespace meteors
