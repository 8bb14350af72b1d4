#pragma once

namespace meteors {

// How a scrolling list that shows it scrolls fades its own drawing out towards the top and
// bottom edges of its viewport, in screen pixels with y up: whatever lies behind the list
// shows through as the list's pictures and texts thin out, so the fade has no edge of its
// own to show.
struct UiFade {
  // Rows from `whole` (drawn fully) to `edge` (not drawn at all), either way up; a band
  // whose two rows are one fades nothing.
  struct Band {
    float edge = 0;
    float whole = 0;
    bool operator==(const Band&) const = default;
  };

  Band top;
  Band bottom;

  // How much of what is drawn at row `y` shows, 0 to 1; eased, so that neither end of a
  // band shows a crease.
  float AlphaAt(float y) const;
  bool operator==(const UiFade&) const = default;
};

}  // namespace meteors
