/*
 * Shapes each phrase of the English and Arabic tables at the sizes and styles the game draws it
 * at, and fails where the font has no glyph for a character. ReadDrawnSizes first walks the
 * project's scenes and templates to gather those sizes; the test then looks up each phrase by name
 * and shapes its text once for each size and style found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "platform/assets/asset_library.h"
#include "platform/services/phrase_table.h"
#include "platform/ui/text.h"
#include "platform/ui/text_shaper.h"
#include "screens/localized_text.h"
#include "support/case_name.h"

namespace meteors {
namespace {

const std::filesystem::path kAssets = METEORS_ASSETS_DIR;

using DrawnAt = std::pair<int, FontStyle>;  // a text's font size and style

// The sizes and styles the game's scenes and templates draw text at: those of the texts
// that show each phrase, and those of every text, for phrases the game's code puts in.
struct DrawnSizes {
  std::map<std::string, std::set<DrawnAt>, std::less<>> byPhrase;
  std::set<DrawnAt> all;

  // Visits the object and then its children recursively. A text without a phrase still adds to
  // `all`, the set that phrases set from code are checked against.
  void Collect(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) {
      const DrawnAt drawn{text->fontSize, text->fontStyle};
      all.insert(drawn);
      const LocalizedText* localized = object.GetComponent<LocalizedText>();
      if (localized && !localized->phrase.empty()) byPhrase[localized->phrase].insert(drawn);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i));
  }

  // A phrase no scene or template shows falls back to every size in use. The result refers into
  // this object, which must outlive it.
  const std::set<DrawnAt>& Of(const std::string& phrase) const {
    const auto found = byPhrase.find(phrase);
    return found == byPhrase.end() ? all : found->second;
  }
};

DrawnSizes ReadDrawnSizes() {
  AssetLibrary library(kAssets);
  DrawnSizes sizes;
  for (const std::string& scene : library.Project().scenes) {
    for (const auto& root : library.ReadScene(scene).roots) sizes.Collect(*root);
  }
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "templates")) {
    // A template is asked for by its file name without the extension, so other kinds of file are
    // passed over.
    if (entry.path().extension() != ".json") continue;
    sizes.Collect(library.GetTemplate(entry.path().stem().string()).Root());
  }
  return sizes;
}

// Every slot ("{0}", "{seconds}") takes a figure with all ten digits.
std::string WithFigures(const std::string& phrase) {
  // Built once, as compiling a regex is slow. "{0} of {max}" becomes "1234567890 of 1234567890",
  // so whichever digit the game puts in has been shaped.
  static const std::regex slot(R"(\{[^}]*\})");
  return std::regex_replace(phrase, slot, "1234567890");
}

struct TableCase {
  const char* name;
  const char* file;
};

class PhraseGlyphsTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(PhraseGlyphsTest, EveryPhraseShapesWithNoMissingGlyphAtTheSizeItIsDrawn) {
  const PhraseTable table = PhraseTable::Read(kAssets / "text" / GetParam().file, GetParam().file);
  const DrawnSizes sizes = ReadDrawnSizes();
  // Were no phrase found, each lookup would fall back to `all` and the test would go on without
  // its link to the data.
  ASSERT_FALSE(sizes.byPhrase.empty()) << "no text of the data shows a phrase";
  for (const auto& [name, phrase] : table.Phrases()) {
    const std::string shown = WithFigures(phrase);
    // Decoded from the same string that is shaped, so a glyph's cluster can index it to name the
    // character in a failure.
    const std::u32string characters = TextShaper::Decode(shown);
    for (const auto& [fontSize, style] : sizes.Of(name)) {
      const ShapedText shaped = TextShaper::Shape(shown, static_cast<float>(fontSize), style);
      for (const ShapedLine& line : shaped.lines) {
        for (const PlacedGlyph& glyph : line.glyphs) {
          // Glyph 0 is the one fonts keep for characters they lack.
          EXPECT_NE(glyph.glyph, 0u) << name << " \"" << shown << "\" at " << fontSize << " px"
                                     << (style == FontStyle::Bold ? " bold" : "") << ": character "
                                     << glyph.cluster << " (U+" << std::hex << std::uppercase
                                     << static_cast<std::uint32_t>(characters.at(glyph.cluster))
                                     << std::dec << ") is the missing glyph";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, PhraseGlyphsTest,
                         ::testing::Values(TableCase{"English", "english.json"},
                                           TableCase{"Arabic", "arabic.json"}),
                         CaseName{});

}  // namespace
}  // namespace meteors
