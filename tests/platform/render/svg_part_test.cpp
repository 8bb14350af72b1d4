/*
 * Checks the rewriting of an SVG's root element so that the picture shows only a rectangle of
 * itself at a given output size. One test body compares the whole returned text with the expected
 * one, so anything changed outside the root fails as well. The cases cover both ways a root can
 * give its size, an aspect ratio that must give way, and input that is refused.
 */
#include "platform/render/svg_part.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/case_name.h"

namespace meteors {
namespace {

struct CutCase {
  const char* name;
  const char* svg;
  Vec2 origin;
  Vec2 size;
  // Holds std::nullopt where the text must be refused, which differs from an empty string.
  std::optional<std::string> cut;
};

class SvgPartTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(SvgPartTest, ShowsThePartThroughTheRootAlone) {
  const CutCase& cut = GetParam();
  EXPECT_EQ(SvgPart::Cut(cut.svg, cut.origin, cut.size, 30, 20), cut.cut);
}

// In the first case the viewBox starts at (10, -5) and the part at (100.5, 20), so the new viewBox
// starts at (110.5, 15). Without a viewBox the part's origin goes in as it is. The root's other
// attributes keep their place and the new ones follow.
INSTANTIATE_TEST_SUITE_P(
    EachRoot, SvgPartTest,
    ::testing::Values(
        CutCase{"ViewBoxMovedByItsOrigin",
                R"(<?xml version="1.0"?><svg xmlns="x" width="540" height="960" )"
                R"(viewBox="10 -5 540 960"><rect width="9" height="9"/></svg>)",
                {100.5f, 20},
                {300, 200},
                R"(<?xml version="1.0"?><svg xmlns="x" width="30" height="20" )"
                R"(viewBox="110.5 15 300 200" preserveAspectRatio="none"><rect width="9" )"
                R"(height="9"/></svg>)"},
        CutCase{"SizeInPixelsWithoutViewBox",
                "<svg width='64px' height='32' id='a'/>",
                {-4, 2},
                {8, 4},
                R"(<svg id='a' width="30" height="20" viewBox="-4 2 8 4" )"
                R"(preserveAspectRatio="none"/>)"},
        CutCase{"ItsOwnAspectRatioReplaced",
                R"(<svg viewBox="0 0 4 4" preserveAspectRatio="xMinYMin slice"></svg>)",
                {1, 1},
                {2, 2},
                R"(<svg width="30" height="20" viewBox="1 1 2 2" preserveAspectRatio="none">)"
                R"(</svg>)"},
        CutCase{"APercentageAnywhere",
                R"(<svg viewBox="0 0 4 4"><rect width="50%" height="4"/></svg>)",
                {0, 0},
                {2, 2},
                std::nullopt},
        CutCase{"NoSize", "<svg><rect/></svg>", {0, 0}, {2, 2}, std::nullopt},
        CutCase{"AnUnquotedAttribute",
                "<svg viewBox=0 width='4' height='4'/>",
                {0, 0},
                {2, 2},
                std::nullopt},
        CutCase{"NoPart", R"(<svg viewBox="0 0 4 4"/>)", {0, 0}, {0, 2}, std::nullopt}),
    CaseName());

}  // namespace
}  // namespace meteors
