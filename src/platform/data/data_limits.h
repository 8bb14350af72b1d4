#pragma once

namespace meteors {

// The bounds that numbers in data are held to, each declared with Within next to its field:
// far beyond anything the game uses, yet far from what overflows the float arithmetic of
// drawing and of Box2D, so that no value that loads can break the game later.
struct DataLimits {
  // World units: positions, offsets, sizes, radii, margins (a level is about 10 across).
  static constexpr double kWorldExtent = 1e4;
  // Screen and canvas pixels.
  static constexpr double kPixelExtent = 1e5;
  // Scales and scale factors; negative ones mirror.
  static constexpr double kScale = 1e3;
  // World units or pixels per second, and the throw's force (a speed as well).
  static constexpr double kSpeed = 1e4;
  // Degrees, and degrees per second.
  static constexpr double kDegrees = 1e6;
  // Seconds of a duration or a delay (the longest the game uses is an hour).
  static constexpr double kSeconds = 1e6;
  // The least of a duration, share or radius that something is divided by: not 0.
  static constexpr double kSmallestDivisor = 1e-3;
  // Repeats per second: blinks, flashes, breaths.
  static constexpr double kRate = 1e3;
  // Chances in percent: 0 or less is never, 100 or more always.
  static constexpr double kChance = 1e6;
  // Points, stars, health or tries won, paid, lost or counted at once.
  static constexpr double kAmount = 1e5;
  // A running tally (a score, a purse of stars), with room below an int's limit for what
  // is added to it.
  static constexpr double kTally = 1e9;
  // Pixel sizes of text, and changes to them.
  static constexpr double kFontSize = 1000;
  // Sorting orders of sprites and canvases.
  static constexpr double kSortingOrder = 32767;
  // Fractions of a parent rectangle (anchors, pivots), which may reach outside it.
  static constexpr double kFraction = 10;
  // Copies of an effect made at once for one object (rings, trails).
  static constexpr double kEffectCopies = 100;
};

}  // namespace meteors
