/*
 * Finds, opens and keeps one font for each pair of script and style. Get looks in its slot and
 * calls Open on the first request; Open walks the script's candidates in order, asks fontconfig
 * for a file, and takes the first one that FreeType can open and that has the script's sample
 * character. The same file is then opened a second time for HarfBuzz, so a font carries one handle
 * for drawing and one for shaping. The library owns both until it is destroyed.
 */
#include "platform/ui/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace meteors {

namespace {

struct Candidate {
  const char* family;  // nullptr: any family that covers the language
  const char* language;
};

// A character every font of the script must have, to tell a real match from a fallback.
constexpr FT_ULong kLatinSample = 'A';
constexpr FT_ULong kArabicSample = 0x0628;  // beh

// Best choice first: Open stops at the first candidate that works, so the entry without a family
// has to stay last.
std::vector<Candidate> CandidatesFor(FontScript script) {
  if (script == FontScript::Arabic) {
    return {{"Noto Sans Arabic", "ar"}, {"Noto Naskh Arabic", "ar"}, {nullptr, "ar"}};
  }
  return {{"Noto Sans", "en"}, {nullptr, "en"}};
}

struct Match {
  std::string file;
  std::string family;
};

std::optional<Match> FindFont(const Candidate& candidate, FontStyle style) {
  FcPattern* pattern = FcPatternCreate();
  if (candidate.family) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(candidate.family));
  }
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(candidate.language));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  // The pattern holds its own copy of the language set, so this one can go at once.
  FcLangSetDestroy(languages);
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      style == FontStyle::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions have to run before FcFontMatch: they apply the user's configuration and
  // fill in the properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;
  std::optional<Match> match;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) {
    const std::string familyName = reinterpret_cast<const char*>(family);
    // fontconfig always answers with something; a named family must be that family.
    if (!candidate.family || familyName == candidate.family) {
      // The strings belong to `found`, so they are copied before it is destroyed.
      match = Match{reinterpret_cast<const char*>(file), familyName};
    }
  }
  FcPatternDestroy(found);
  return match;
}

const char* ScriptName(FontScript script) {
  return script == FontScript::Arabic ? "Arabic" : "Latin";
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

// If FreeType fails to start, freetype_ stays null and Open gives up at once for every font.
FontLibrary::FontLibrary() {
  FcInit();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) {
    freetype_ = library;
  } else {
    Log::Error("text: FreeType cannot start; no text will show");
  }
}

FontLibrary::~FontLibrary() {
  for (auto& slot : fonts_) {
    // Skips slots never asked for and slots whose search failed. Faces are released before the
    // FreeType library that owns them.
    if (!slot || !*slot) continue;
    hb_font_destroy((*slot)->shaping);
    FT_Done_Face((*slot)->face);
  }
  if (freetype_) FT_Done_FreeType(freetype_);
}

const FontLibrary::Font* FontLibrary::Get(FontScript script, FontStyle style) {
  auto& slot = fonts_[static_cast<int>(script) * 2 + static_cast<int>(style)];
  // Even a nullopt result fills the outer optional, so a failed search is not repeated. A filled
  // slot is not assigned again, so the returned pointer holds as long as the library.
  if (!slot) slot = Open(script, style);
  return *slot ? &**slot : nullptr;
}

std::optional<FontLibrary::Font> FontLibrary::Open(FontScript script, FontStyle style) {
  if (!freetype_) return std::nullopt;
  const FT_ULong sample = script == FontScript::Arabic ? kArabicSample : kLatinSample;
  for (const Candidate& candidate : CandidatesFor(script)) {
    const std::optional<Match> match = FindFont(candidate, style);
    if (!match) continue;
    FT_Face face = nullptr;
    if (FT_New_Face(freetype_, match->file.c_str(), 0, &face) != 0) continue;
    // Glyph index 0 means the character is missing: the face is closed and the next candidate
    // tried.
    if (FT_Get_Char_Index(face, sample) == 0) {
      FT_Done_Face(face);
      continue;
    }
    hb_blob_t* blob = hb_blob_create_from_file(match->file.c_str());
    hb_face_t* shapingFace = hb_face_create(blob, 0);
    // The HarfBuzz face keeps its own reference to the blob, and the font one to the face, so the
    // local references are dropped here and below.
    hb_blob_destroy(blob);
    Font font;
    font.file = match->file;
    font.family = match->family;
    font.face = face;
    font.shaping = hb_font_create(shapingFace);
    hb_face_destroy(shapingFace);
    return font;
  }
  Log::Error(std::string("text: no ") + ScriptName(script) +
             (style == FontStyle::Bold ? " bold" : "") +
             " font found through fontconfig (install fonts-noto-core); such text shows nothing");
  return std::nullopt;
}

}  // namespace meteors
