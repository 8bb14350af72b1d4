/*
 * Turns UTF-8 into lines of positioned glyphs. Shape decodes the text, splits it into paragraphs
 * at newlines, wraps them when a width is given, and has one LineShaper lay out the lines. Layout
 * gets bidi levels from FriBidi, cuts the line into runs of one level and one font, and shapes
 * them with HarfBuzz from left to right, handing the pen position from run to run. The fonts are
 * shared through FontLibrary, so their scale is set again before each shaping or measurement.
 */
#include "platform/ui/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/font_library.h"

namespace meteors {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSpace = ' ';

bool InArabicBlocks(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

// The character's block and type come before its level. What is left goes by the level's parity: a
// comma at level 1 takes the Arabic font, at level 2 the Latin one.
FontScript FontFor(char32_t c, FriBidiCharType type, FriBidiLevel level) {
  if (InArabicBlocks(c)) return FontScript::Arabic;
  if (type == FRIBIDI_TYPE_LTR) return FontScript::Latin;
  // Digits, spaces and punctuation join the run around them.
  return FRIBIDI_LEVEL_IS_RTL(level) ? FontScript::Arabic : FontScript::Latin;
}

FontScript OtherScript(FontScript script) {
  return script == FontScript::Arabic ? FontScript::Latin : FontScript::Arabic;
}

// A font the library does not return draws nothing, which lets ChooseFont turn to the other
// script.
bool Draws(FontScript script, FontStyle style, char32_t c) {
  const FontLibrary::Font* font = FontLibrary::Shared().Get(script, style);
  hb_codepoint_t glyph = 0;
  return font && hb_font_get_nominal_glyph(font->shaping, c, &glyph) != 0;
}

struct Run {
  std::size_t start = 0;  // within the line
  std::size_t end = 0;
  FriBidiLevel level = 0;
  FontScript font = FontScript::Latin;
};

// Rule L2 on whole runs: from the highest level down to the lowest odd one, every
// stretch of runs at that level or higher is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<Run>& runs) {
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  int highest = 0;
  // Above every level when no run is right to left: nothing is reversed then.
  int lowestOdd = std::numeric_limits<int>::max();
  for (const Run& run : runs) {
    highest = std::max<int>(highest, run.level);
    if (FRIBIDI_LEVEL_IS_RTL(run.level)) lowestOdd = std::min<int>(lowestOdd, run.level);
  }
  // Runs at levels 0, 1, 2, 1, 0 show the steps: level 2 reverses a single run, which changes
  // nothing, then level 1 reverses the middle three, giving the order 0, 3, 2, 1, 4.
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (runs[order[i]].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && runs[order[j]].level >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

// Lays out lines of one text, reusing a single HarfBuzz buffer that it owns, hence no copying. It
// holds the text by reference, so the string must outlive it.
class LineShaper {
 public:
  LineShaper(const std::u32string& text, float pixelSize, FontStyle style)
      : text_(text), pixelSize_(pixelSize), style_(style), buffer_(hb_buffer_create()) {}
  ~LineShaper() { hb_buffer_destroy(buffer_); }
  LineShaper(const LineShaper&) = delete;
  LineShaper& operator=(const LineShaper&) = delete;

  // Characters [start, end) of the text as one line.
  ShapedLine Layout(std::size_t start, std::size_t end, bool rightToLeft) {
    ShapedLine line;
    line.rightToLeft = rightToLeft;
    const auto length = static_cast<FriBidiStrIndex>(end - start);
    // An empty line comes back without glyphs but is still a line, so a blank one keeps its height
    // in the block.
    if (length <= 0) return line;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text_.data() + start);
    std::vector<FriBidiCharType> types(length);
    std::vector<FriBidiBracketType> brackets(length);
    std::vector<FriBidiLevel> levels(length);
    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // fribidi_reorder_line is there for rule L1 only (trailing spaces take the base
    // level); the runs are put in order below.
    const bool resolved = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length,
                                                              &base, levels.data()) != 0 &&
                          fribidi_reorder_line(0, types.data(), length, 0, base, levels.data(),
                                               nullptr, nullptr) != 0;
    // Without resolved levels the whole line is treated as one stretch in the paragraph's
    // direction.
    if (!resolved) std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);

    std::vector<Run> runs;
    for (FriBidiStrIndex i = 0; i < length;) {
      // A character and the marks on it are drawn from one font.
      FriBidiStrIndex next = i + 1;
      while (next < length && types[next] == FRIBIDI_TYPE_NSM) ++next;
      const FontScript font =
          ChooseFont(start + static_cast<std::size_t>(i), start + static_cast<std::size_t>(next),
                     FontFor(text_[start + i], types[i], levels[i]));
      // The font was chosen for the whole cluster, but levels are compared character by character,
      // because HarfBuzz shapes a run in one direction. Run positions count from the line's start,
      // not the text's.
      for (; i < next; ++i) {
        if (!runs.empty() && runs.back().level == levels[i] && runs.back().font == font) {
          runs.back().end = static_cast<std::size_t>(i) + 1;
        } else {
          runs.push_back(
              {static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1, levels[i], font});
        }
      }
    }
    float pen = 0;
    // Visual order matters here: each run starts at the pen position where the one to its left
    // ended, and the last pen position is the line's width.
    for (std::size_t index : VisualOrder(runs)) pen = ShapeRun(runs[index], start, end, pen, line);
    line.width = pen;
    return line;
  }

  bool UsedArabic() const { return usedArabic_; }

 private:
  // A cluster (characters [from, to) of the text) that the font of its run lacks is drawn
  // from the other font where that one has all of it, in a run of its own at the same
  // level: its place and its mirrored form stay those of the run around it.
  FontScript ChooseFont(std::size_t from, std::size_t to, FontScript preferred) const {
    const auto draws = [&](FontScript script) {
      for (std::size_t i = from; i < to; ++i) {
        if (!Draws(script, style_, text_[i])) return false;
      }
      return true;
    };
    // When neither font has the whole cluster the preferred one stays, so the run is not split for
    // nothing.
    if (draws(preferred) || !draws(OtherScript(preferred))) return preferred;
    return OtherScript(preferred);
  }

  float ShapeRun(const Run& run, std::size_t lineStart, std::size_t lineEnd, float pen,
                 ShapedLine& line) {
    if (run.font == FontScript::Arabic) usedArabic_ = true;
    const FontLibrary::Font* font = FontLibrary::Shared().Get(run.font, style_);
    // Without a font the run adds neither glyphs nor width.
    if (!font) return pen;
    // HarfBuzz positions are integers, so sizes go in as 64ths of a pixel to keep fractions: 14.5
    // pixels become 928, and the results are divided by 64 again below.
    const int scale = static_cast<int>(std::lround(pixelSize_ * 64));
    hb_font_set_scale(font->shaping, scale, scale);
    hb_buffer_clear_contents(buffer_);
    // The whole line goes in as context, so letters join across run edges as they should.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(text_.data() + lineStart),
                        static_cast<int>(lineEnd - lineStart), static_cast<unsigned>(run.start),
                        static_cast<int>(run.end - run.start));
    hb_buffer_set_direction(buffer_,
                            FRIBIDI_LEVEL_IS_RTL(run.level) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (run.font == FontScript::Arabic) {
      hb_buffer_set_script(buffer_, HB_SCRIPT_ARABIC);
      hb_buffer_set_language(buffer_, hb_language_from_string("ar", -1));
    }
    // Fills in just what is still unset, such as the script of a Latin run; the direction and the
    // Arabic script set above are kept.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(font->shaping, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    for (unsigned i = 0; i < count; ++i) {
      PlacedGlyph glyph;
      glyph.font = run.font;
      glyph.glyph = infos[i].codepoint;
      // HarfBuzz counts clusters from the start of the array it was given, here the line and not
      // the run. Adding lineStart makes this an index into the whole text, which Shape relies on
      // when it sums advances.
      glyph.cluster = static_cast<std::uint32_t>(lineStart + infos[i].cluster);
      // The offset shifts this glyph alone, while the pen moves by the advance, so a mark set over
      // its letter does not push the letters after it.
      glyph.x = pen + static_cast<float>(positions[i].x_offset) / 64;
      glyph.y = static_cast<float>(positions[i].y_offset) / 64;
      glyph.advance = static_cast<float>(positions[i].x_advance) / 64;
      pen += glyph.advance;
      line.glyphs.push_back(glyph);
    }
    return pen;
  }

  const std::u32string& text_;
  float pixelSize_;
  FontStyle style_;
  hb_buffer_t* buffer_;
  bool usedArabic_ = false;
};

// The first strong character decides. A paragraph without one, such as digits alone, counts as
// left to right.
bool ParagraphIsRightToLeft(const std::u32string& text, std::size_t start, std::size_t end) {
  const auto length = static_cast<FriBidiStrIndex>(end - start);
  if (length <= 0) return false;
  std::vector<FriBidiCharType> types(length);
  fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(text.data() + start), length,
                         types.data());
  return fribidi_get_par_direction(types.data(), length) == FRIBIDI_PAR_RTL;
}

// Lines of one paragraph, as [start, end) ranges, greedily filled up to `wrapWidth`.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(const std::u32string& text,
                                                            std::size_t start, std::size_t end,
                                                            const std::vector<float>& prefix,
                                                            float wrapWidth) {
  // prefix[k] is the total advance of the paragraph's first k characters, so a difference is the
  // width of a range: with 0, 5, 10, 14 the range [1, 3) is 14 - 5 = 9 wide.
  const auto width = [&](std::size_t a, std::size_t b) {
    return prefix[b - start] - prefix[a - start];
  };
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t lineStart = start;
  for (;;) {
    std::size_t fitEnd = std::u32string::npos;
    std::size_t next = end;
    bool broke = false;
    for (std::size_t j = lineStart; j < end;) {
      std::size_t wordEnd = j;
      while (wordEnd < end && text[wordEnd] != kSpace) ++wordEnd;
      // The first word of a line is taken whatever its width, as fitEnd is still unset: a word
      // wider than wrapWidth overflows on its line instead of being cut, and lineStart moves
      // forward with every break, so the loop ends.
      if (fitEnd != std::u32string::npos && width(lineStart, wordEnd) > wrapWidth) {
        broke = true;
        break;
      }
      fitEnd = wordEnd;
      std::size_t after = wordEnd;
      while (after < end && text[after] == kSpace) ++after;
      next = after;
      j = after;
    }
    if (!broke) {
      // The last line keeps its trailing spaces, though they were not measured against wrapWidth.
      lines.emplace_back(lineStart, end);
      return lines;
    }
    // The spaces at a break belong to neither line: "aaa bbb" with characters 10 wide and
    // wrapWidth 40 gives [0, 3) and then [4, 7).
    lines.emplace_back(lineStart, fitEnd);
    lineStart = next;
  }
}

struct Extents {
  float ascent = 0;
  float descent = 0;
  float gap = 0;
};

void AddExtents(Extents& extents, FontScript script, FontStyle style, float pixelSize) {
  const FontLibrary::Font* font = FontLibrary::Shared().Get(script, style);
  if (!font) return;
  const int scale = static_cast<int>(std::lround(pixelSize * 64));
  hb_font_set_scale(font->shaping, scale, scale);
  hb_font_extents_t read{};
  hb_font_get_h_extents(font->shaping, &read);
  extents.ascent = std::max(extents.ascent, static_cast<float>(read.ascender) / 64);
  // HarfBuzz gives the descender as a negative number below the baseline, so the deepest is the
  // minimum, and Shape subtracts it: ascent 15, descent -4 and gap 1 make a line height of 20 at
  // spacing 1.
  extents.descent = std::min(extents.descent, static_cast<float>(read.descender) / 64);
  extents.gap = std::max(extents.gap, static_cast<float>(read.line_gap) / 64);
}

}  // namespace

// Malformed bytes become replacement characters and decoding resumes one byte later, so good text
// after them survives: E2 82 41 gives two replacements and then "A".
std::u32string TextShaper::Decode(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      c = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool valid = true;
    for (int k = 1; valid && k <= extra; ++k) {
      const std::size_t at = i + static_cast<std::size_t>(k);
      // The bound is tested first, so a sequence cut off by the end of the text is invalid and
      // reads nothing past it.
      valid = at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80;
      // Each continuation byte adds six bits: C3 A9 starts as 0x03, and 0x03 << 6 | 0x29 is 0xE9.
      if (valid) c = (c << 6) | (static_cast<unsigned char>(utf8[at]) & 0x3F);
    }
    if (!valid) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Surrogates and values past the Unicode range arrive as complete sequences, so they give one
    // replacement and are skipped whole.
    out.push_back(c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

ShapedText TextShaper::Shape(std::string_view utf8, float pixelSize, FontStyle style,
                             float wrapWidth, float lineSpacing) {
  ShapedText shaped;
  shaped.pixelSize = pixelSize;
  shaped.style = style;
  const std::u32string text = Decode(utf8);
  LineShaper shaper(text, pixelSize, style);
  // Empty text gives no lines at all, while a final newline gives an empty last line: after "a\n"
  // start is 2, the text's size, and one more pass lays out [2, 2).
  for (std::size_t start = 0; !text.empty();) {
    const std::size_t newline = std::min(text.find(U'\n', start), text.size());
    std::size_t end = newline;
    if (end > start && text[end - 1] == U'\r') --end;
    // Decided once per paragraph and passed to each of its lines, so a wrapped line that happens
    // to begin with the other script keeps the paragraph's direction.
    const bool rightToLeft = ParagraphIsRightToLeft(text, start, end);
    if (wrapWidth <= 0 || end == start) {
      shaped.lines.push_back(shaper.Layout(start, end, rightToLeft));
    } else {
      // One shaping of the whole paragraph gives each character's advance; the lines
      // are then measured by sums and shaped once each.
      const ShapedLine whole = shaper.Layout(start, end, rightToLeft);
      // An advance is stored one slot past its character, so that after the running sum prefix[i]
      // is the width before character i. Advances are added because several glyphs can share a
      // cluster; a ligature's whole advance falls on its first character.
      std::vector<float> prefix(end - start + 1, 0);
      for (const PlacedGlyph& glyph : whole.glyphs)
        prefix[glyph.cluster - start + 1] += glyph.advance;
      for (std::size_t i = 1; i < prefix.size(); ++i) prefix[i] += prefix[i - 1];
      // The lines cannot be cut out of the whole paragraph's glyphs, since visual order and
      // joining depend on where each line starts and ends.
      for (const auto& [lineStart, lineEnd] : BreakLines(text, start, end, prefix, wrapWidth)) {
        shaped.lines.push_back(shaper.Layout(lineStart, lineEnd, rightToLeft));
      }
    }
    if (newline == text.size()) break;
    start = newline + 1;
  }
  Extents extents;
  AddExtents(extents, FontScript::Latin, style, pixelSize);
  // This has to follow the layout, which is what sets UsedArabic. All lines share one height, so a
  // single Arabic word can raise the spacing of the whole block; Latin counts even when unused, so
  // empty text has a height to go by too.
  if (shaper.UsedArabic()) AddExtents(extents, FontScript::Arabic, style, pixelSize);
  shaped.ascent = extents.ascent;
  shaped.lineHeight = (extents.ascent - extents.descent + extents.gap) * lineSpacing;
  return shaped;
}

}  // namespace meteors
