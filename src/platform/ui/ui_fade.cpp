/*
 * Works out how much of a row shows: each band gives an eased share, and the smaller of the two
 * counts.
 */
#include "platform/ui/ui_fade.h"

#include <algorithm>

namespace meteors {

namespace {

float Through(const UiFade::Band& band, float y) {
  // The span is signed, so either direction works: edge 500, whole 460, y 490 gives t = -10 / -40
  // = 0.25, eased to about 0.16.
  const float span = band.whole - band.edge;
  if (span == 0) return 1;
  const float t = std::clamp((y - band.edge) / span, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

float UiFade::AlphaAt(float y) const { return std::min(Through(top, y), Through(bottom, y)); }

}  // namespace meteors
