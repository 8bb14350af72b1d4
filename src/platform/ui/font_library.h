#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/ui/font_script.h"
#include "platform/ui/font_style.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace meteors {

// The fonts text is drawn with, found through fontconfig among the system's fonts: Noto
// Sans for Latin script, Noto Sans Arabic (or else Noto Naskh Arabic, or else any font
// for Arabic) for Arabic, each in a normal and a bold weight. A font is opened on first
// use and kept for the whole run. A font that cannot be found is reported once in the
// log; its text then shows nothing and measures zero.
class FontLibrary {
 public:
  struct Font {
    std::string file;
    std::string family;
    FT_FaceRec_* face = nullptr;   // for rasterizing
    hb_font_t* shaping = nullptr;  // for shaping; its scale is set for each use
  };

  static FontLibrary& Shared();

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // nullptr when the font is missing.
  const Font* Get(FontScript script, FontStyle style);

 private:
  FontLibrary();
  ~FontLibrary();

  std::optional<Font> Open(FontScript script, FontStyle style);

  FT_LibraryRec_* freetype_ = nullptr;
  // Index: script * 2 + style; an empty optional inside means "looked for, not found".
  std::array<std::optional<std::optional<Font>>, 4> fonts_;
};

}  // namespace meteors
