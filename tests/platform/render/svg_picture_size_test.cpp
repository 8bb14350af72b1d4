/*
 * Checks how a picture's size is read from the text of an SVG's root element: the viewBox comes
 * first, then width and height in pixels, and anything else gives no size.
 */
#include "platform/render/svg_picture_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/case_name.h"

namespace meteors {
namespace {

struct SvgCase {
  const char* name;
  const char* text;
  std::optional<Vec2> size;
};

// An expected nullopt matches only a missing size, so a parser that returned 0 x 0 for unusable
// text would fail.
class SvgPictureSizeTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgPictureSizeTest, ReadsTheRootElementsSize) {
  EXPECT_EQ(SvgPictureSize::Parse(GetParam().text), GetParam().size);
}

// In the comma case the size is the last two numbers, 20 x 30; the origin of -5, -5 is not
// subtracted.
INSTANTIATE_TEST_SUITE_P(
    EachForm, SvgPictureSizeTest,
    ::testing::Values(
        SvgCase{"ViewBoxWins",
                R"(<?xml version="1.0"?><svg width="10" height="10" viewBox="0 0 540 960">)",
                Vec2{540, 960}},
        SvgCase{"ViewBoxWithCommas", "<svg viewBox='-5,-5, 20,30'/>", Vec2{20, 30}},
        SvgCase{"WidthAndHeightInPixels", R"(<svg width="256px" height="128">)", Vec2{256, 128}},
        SvgCase{"OtherUnits", R"(<svg width="2in" height="1in">)", std::nullopt},
        SvgCase{"AttributeNameInsideAnother", R"(<svg data-width="4" height="4">)", std::nullopt},
        SvgCase{"ZeroSize", R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        SvgCase{"NotAnSvg", "<html></html>", std::nullopt}),
    CaseName());

}  // namespace
}  // namespace meteors
