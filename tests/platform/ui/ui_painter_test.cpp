/*
 * Paints the UI into pixels and reads them back to check fill, order, tint, text placement,
 * outlines and fading. Most tests use an off-screen canvas at half the reference size: they
 * arrange elements, call Draw, which clears to black first, and then sample points or measure the
 * bounds of what was painted. Layout and canvas must have the same size, or RectOf would not say
 * where the pixels are. The outline tests at the end use an OpenGL window instead and compare a
 * renderer that keeps running with a first drawing of the same world; they are skipped where no
 * such window opens.
 */
#include "platform/ui/ui_painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/render/gl_frames.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/renderer.h"
#include "platform/ui/outline.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "ui_world.h"

namespace meteors::testing {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Lets gtest print a colour when a comparison fails; it has to be in the namespace of Rgb to be
// found.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};

// Ink bounds in screen pixels with y up, like UI rectangles.
struct Bounds {
  // The low sides start above any pixel position and the high sides below, so the first pixel
  // found sets all four. If none is found, right stays -1, which is what Empty looks for.
  int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
  bool Empty() const { return right < 0; }
};

// A 270 x 480 screen: the 540 x 960 reference design at half size.
class UiPainterTest : public UiWorld {
 protected:
  UiPainterTest()
      : canvas(270, 480), textures(&canvas.SdlRenderer()), painter(canvas.SdlRenderer(), textures) {
    // The same size as the canvas above, because RectOf goes by the screen set here while Draw
    // passes the canvas size.
    SetScreen(270, 480);
    SDL_SetRenderDrawBlendMode(&canvas.SdlRenderer(), SDL_BLENDMODE_BLEND);
    ui = &AddCanvas();
  }

  void Draw() {
    // Black is the background that Ink tests against, so anything else counts as painted.
    SDL_SetRenderDrawColor(&canvas.SdlRenderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.SdlRenderer());
    painter.Draw(engine.GetWorld(), canvas.Width(), canvas.Height());
  }

  // (x, y) with y up from the bottom edge.
  Rgb At(int x, int y) const {
    // Canvas rows run downwards, so y = 0 is read from row 479 of the 480.
    const std::uint32_t pixel = canvas.PixelAt(x, canvas.Height() - 1 - y);
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
  }
  Rgb At(Vec2 point) const { return At(static_cast<int>(point.x), static_cast<int>(point.y)); }

  // Visits the whole canvas and widens the bounds around the pixels that pass the test; both ends
  // are inclusive pixel positions.
  template <class Test>
  Bounds InkWhere(Test test) const {
    Bounds bounds;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        if (!test(At(x, y))) continue;
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, x);
        bounds.bottom = std::min(bounds.bottom, y);
        bounds.top = std::max(bounds.top, y);
      }
    }
    return bounds;
  }
  Bounds Ink() const {
    return InkWhere([](Rgb c) { return c != kBlack; });
  }

  Text& AddText(std::string text, Vec2 size, TextAnchor alignment) {
    GameObject& object = AddElement(*ui, "Label", size);
    auto* label = object.AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = 40;
    label->color = Color::White();
    label->alignment = alignment;
    return *label;
  }

  // The order of these three matters: textures uses the canvas's renderer and painter uses both,
  // so they are built in this order and destroyed in reverse.
  OffscreenCanvas canvas;
  TextureCache textures;
  UiPainter painter;
  GameObject* ui = nullptr;
};

TEST_F(UiPainterTest, ImagesFillTheirRectanglesLaterSiblingsOnTopTintedByTheirButton) {
  GameObject& back = AddElement(*ui, "Back", {200, 200});
  back.AddComponent<Image>()->color = {1, 0, 0, 1};
  GameObject& front = AddElement(*ui, "Front", {100, 100});
  front.AddComponent<Image>()->color = {0, 0, 1, 1};
  const Vec2 center = CenterOf(front);
  Draw();
  EXPECT_EQ(At(center), (Rgb{0, 0, 255}));
  // On screen Front reaches 25 from the centre and Back 50, so 35 lies on Back alone and 60 is
  // past both.
  EXPECT_EQ(At(center + Vec2{35, 0}), (Rgb{255, 0, 0})) << "half size: 200 reference is 100";
  EXPECT_EQ(At(center + Vec2{60, 0}), kBlack);

  front.SetSiblingIndex(0);
  Draw();
  EXPECT_EQ(At(center), (Rgb{255, 0, 0}));

  // Back is on top by now, so its tint shows at the centre: red 1 times 0.5 is 127.5, rounded to
  // 128.
  auto* button = back.AddComponent<Button>();
  button->interactable = false;
  button->disabledColor = {0.5f, 0.5f, 0.5f, 1};
  Draw();
  EXPECT_EQ(At(center), (Rgb{128, 0, 0}));
}

TEST_F(UiPainterTest, TextInkStaysInItsRectangleWhereItsAlignmentPutsIt) {
  Text& label = AddText("Hello", {400, 300}, TextAnchor::UpperLeft);
  const UiRect rect = RectOf(label.Object());
  struct Case {
    TextAnchor alignment;
    int horizontal, vertical;  // 0 low edge, 1 centre, 2 high edge
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 2}, Case{TextAnchor::MiddleCenter, 1, 1},
                        Case{TextAnchor::LowerRight, 2, 0}}) {
    label.alignment = c.alignment;
    Draw();
    const Bounds ink = Ink();
    ASSERT_FALSE(ink.Empty());
    // The ink must lie inside the rectangle whatever the alignment; the distances after that check
    // that it sits at the expected place.
    EXPECT_GE(ink.left, rect.x);
    EXPECT_LE(ink.right, rect.Right());
    EXPECT_GE(ink.bottom, rect.y);
    EXPECT_LE(ink.top, rect.Top());
    // Distance of the ink from the edge or centre where the alignment should put it, so a good
    // result is near 0 in all three cases.
    const float inkX = c.horizontal == 0   ? ink.left - rect.x
                       : c.horizontal == 1 ? (ink.left + ink.right) / 2.0f - rect.Center().x
                                           : rect.Right() - ink.right;
    EXPECT_LT(std::abs(inkX), 6) << "horizontal place " << c.horizontal;
    const float inkY = c.vertical == 2   ? rect.Top() - ink.top
                       : c.vertical == 1 ? (ink.bottom + ink.top) / 2.0f - rect.Center().y
                                         : ink.bottom - rect.y;
    // Looser than the horizontal limit, because a line of text has room above and below its
    // letters that is not ink.
    EXPECT_LT(std::abs(inkY), 12) << "vertical place " << c.vertical;
  }
  label.SetEnabled(false);
  Draw();
  EXPECT_TRUE(Ink().Empty());
}

TEST_F(UiPainterTest, TheSameTextEveryFrameIsRasterizedOnceWhateverItsColour) {
  Text& label = AddText("اللغه العربيه ", {400, 100}, TextAnchor::MiddleCenter);
  for (int frame = 0; frame < 10; ++frame) {
    // Setting the same string again must not count as a change, nor may the colour, which
    // alternates between white and red.
    label.SetText("اللغه العربيه ");
    label.color = frame % 2 ? Color{1, 0, 0, 1} : Color::White();
    Draw();
  }
  EXPECT_EQ(painter.Texts().Rasterized(), 1u);
  EXPECT_FALSE(Ink().Empty());

  label.SetText("English");
  // Runs kKeptFrames + 2 frames, long enough for the old text to pass its time in the cache and be
  // dropped.
  for (long frame = 0; frame <= TextTextureCache::kKeptFrames + 1; ++frame) Draw();
  EXPECT_EQ(painter.Texts().Rasterized(), 2u);
  EXPECT_EQ(painter.Texts().Count(), 1u) << "the text no longer shown is let go";
}

TEST_F(UiPainterTest, TheOutlineShowsWhileItsComponentIsEnabled) {
  Text& label = AddText("Shop", {400, 100}, TextAnchor::MiddleCenter);
  auto* outline = label.Object().AddComponent<Outline>();
  outline->effectColor = {1, 0, 0, 1};
  outline->effectDistance = {3, -3};
  // Accepts clear red only; where white letters blend into the outline, green and blue are too
  // high and the pixel is left out.
  const auto reddish = [](Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; };
  Draw();
  const Bounds red = InkWhere(reddish);
  const Bounds white = InkWhere([](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  ASSERT_FALSE(red.Empty());
  // The outline has to stick out on both sides of the letters, although the distance is given as
  // one offset.
  EXPECT_LT(red.left, white.left);
  EXPECT_GT(red.right, white.right);

  outline->SetEnabled(false);
  Draw();
  EXPECT_TRUE(InkWhere(reddish).Empty());
}

// Which of a list's fades show.
struct FadeCase {
  const char* name;
  bool above;
  bool below;
};

// A blue backdrop, and over it a 200 x 200 reference-pixel list (100 x 100 on this screen)
// whose content, white, covers its viewport but for a gap 10 reference pixels wide on the
// right, with fades 40 reference pixels tall along its top and bottom.
class UiPainterFadeTest : public UiPainterTest, public ::testing::WithParamInterface<FadeCase> {
 protected:
  UiPainterFadeTest() {
    GameObject& backdrop = AddElement(*ui, "Backdrop", {540, 960});
    backdrop.AddComponent<Image>()->color = {0, 0, 1, 1};
    GameObject& list = AddElement(*ui, "List", {200, 200});
    auto* scroll = list.AddComponent<ScrollRect>();
    // 190 wide and shifted 5 left, it runs from -100 to 90 in a list that spans -100 to 100, which
    // leaves the gap. At 400 tall it goes 100 past the list at the top and at the bottom, so
    // clipping is tested too.
    GameObject& content = AddElement(list, "Content", {190, 400}, {-5, 0});
    content.AddComponent<Image>()->color = Color::White();
    scroll->fadeAbove = &Band(list, "Fade Above", 1);
    scroll->fadeBelow = &Band(list, "Fade Below", 0);
    // Both bands are assigned in all cases; whether the object is active decides if its fade
    // shows.
    scroll->fadeAbove->SetActive(GetParam().above);
    scroll->fadeBelow->SetActive(GetParam().below);
    viewport = RectOf(list);
  }

  // Makes a strip along the top for edge 1 or along the bottom for edge 0. The anchors stretch it
  // to the list's width, and a pivot on the same edge makes its 40 reference pixels reach into the
  // list, not out of it. It has no image, as only its rectangle is needed.
  GameObject& Band(GameObject& list, std::string name, float edge) {
    GameObject& band = AddElement(list, std::move(name), {0, 40});
    auto* rect = band.GetComponent<RectTransform>();
    rect->anchorMin = {0, edge};
    rect->anchorMax = {1, edge};
    rect->pivot = {0.5f, edge};
    return band;
  }

  UiRect viewport;
};

TEST_P(UiPainterFadeTest, AShownFadeThinsTheListOutTowardsItsEdgeOverWhateverIsBehind) {
  const FadeCase& c = GetParam();
  Draw();
  const int x = static_cast<int>(viewport.Center().x);
  const int gap = static_cast<int>(viewport.Right()) - 2;
  // Top() is the end of the rectangle, so the last row inside is one less: the list covers rows
  // 190 to 289.
  const int top = static_cast<int>(viewport.Top()) - 1;
  const int bottom = static_cast<int>(viewport.y);
  constexpr int kBand = 20;  // 40 reference pixels at half size
  const Rgb white{255, 255, 255};
  const Rgb blue{0, 0, 255};
  EXPECT_EQ(At(x, (top + bottom) / 2), white) << "whole between the fades";
  // A fade that painted a colour over the list would tint the backdrop in this column; it must
  // thin out only the content.
  for (int y = bottom; y <= top; ++y) {
    EXPECT_EQ(At(gap, y), blue) << "the backdrop as it is beside the content, row " << y;
  }
  // The content goes on for 50 pixels past each edge, so blue here means that the list cuts it
  // off.
  EXPECT_EQ(At(x, top + 2), blue);
  EXPECT_EQ(At(x, bottom - 2), blue);

  // Going in from each edge the content comes through, from nearly none to all of it.
  const auto throughFrom = [&](int edge, int inwards, bool fades) {
    if (!fades) {
      EXPECT_EQ(At(x, edge), white) << "no fade: whole to the edge";
      return;
    }
    EXPECT_LT(At(x, edge).r, 40) << "next to nothing at the edge";
    EXPECT_EQ(At(x, edge + inwards * kBand), white) << "whole past the band";
    int last = -1;
    for (int step = 0; step <= kBand; ++step) {
      const Rgb shown = At(x, edge + inwards * step);
      // The fade may stay level between two rows but must not fall back on the way in.
      EXPECT_GE(shown.r, last) << step << " pixels in";
      EXPECT_EQ(shown.r, shown.g) << "white over blue, nothing else";
      last = shown.r;
    }
  };
  throughFrom(top, -1, c.above);
  throughFrom(bottom, 1, c.below);
}

INSTANTIATE_TEST_SUITE_P(Fades, UiPainterFadeTest,
                         ::testing::Values(FadeCase{"AboveOnly", true, false},
                                           FadeCase{"BelowOnly", false, true},
                                           FadeCase{"Both", true, true},
                                           FadeCase{"Neither", false, false}),
                         CaseName());

TEST_F(UiPainterTest, AnOutlinedTextInAFadeIsDrawnFainter) {
  GameObject& list = AddElement(*ui, "List", {400, 400});
  auto* scroll = list.AddComponent<ScrollRect>();
  // The label lies 5 to 45 reference pixels below the top of the list, well inside the band of 160
  // made below.
  GameObject& label = AddElement(list, "Label", {400, 40}, {0, 175});
  auto* text = label.AddComponent<Text>();
  text->text = "Shop";
  text->fontSize = 40;
  text->color = Color::White();
  text->alignment = TextAnchor::MiddleCenter;
  label.AddComponent<Outline>()->effectColor = {1, 0, 0, 1};
  GameObject& band = AddElement(list, "Fade Above", {0, 160});
  auto* rect = band.GetComponent<RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  const auto brightest = [&] {
    int most = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
      // Green is read because the outline is pure red: it adds none, so the result measures the
      // white letters alone.
      for (int x = 0; x < canvas.Width(); ++x) most = std::max(most, At(x, y).g);
    }
    return most;
  };
  Draw();
  // The band already exists at this point, but it has no effect until the ScrollRect refers to it.
  ASSERT_EQ(brightest(), 255) << "whole with no fade";
  scroll->fadeAbove = &band;
  Draw();
  EXPECT_LT(brightest(), 160);
  EXPECT_GT(brightest(), 0);
}

TEST_F(UiPainterTest, TheRendererDrawsTheUiOverTheSceneAlsoOffScreen) {
  GameObject& panel = AddElement(*ui, "Panel", {100, 100});
  panel.AddComponent<Image>()->color = {0, 1, 0, 1};
  // This renderer draws by itself, without the fixture's painter, and must put the panel into the
  // same off-screen canvas.
  Renderer renderer(canvas.SdlRenderer());
  renderer.DrawFrame(engine.GetWorld());
  EXPECT_EQ(At(CenterOf(panel)), (Rgb{0, 255, 0}));
}

// Over GL an outlined text is composed into a picture of its own and copied: a change of
// its look shows in the frame it happens, as a renderer drawing it for the first time
// shows it, and an unchanged text is not composed again.
struct LookChange {
  const char* name;
  std::function<void(Text&, Outline&)> apply;
  // The total since the renderer was made, including the first composition: 2 means composed once
  // more, 1 means not again.
  std::size_t compositionsAfter;
};

class OutlinedTextGlTest : public UiWorld, public ::testing::WithParamInterface<LookChange> {
 protected:
  // Done in SetUp because a skip here also keeps the test body from running; the pointers and the
  // renderer are not set in that case.
  void SetUp() override {
    const std::string whyNot = OpenGlWindow(window, 270, 480);
    if (!window) GTEST_SKIP() << whyNot;
    SetScreen(270, 480);
    GameObject& object = AddElement(AddCanvas(), "Title", {400, 120});
    label = object.AddComponent<Text>();
    label->text = "Meteors";
    label->fontSize = 60;
    label->color = {1, 0.8f, 0.2f, 1};
    label->alignment = TextAnchor::MiddleCenter;
    outline = object.AddComponent<Outline>();
    outline->effectColor = {0.3f, 0.1f, 0, 0.8f};
    outline->effectDistance = {2.5f, -1.5f};
    // Kept for the whole test, so what it has cached from earlier frames is put to the test when
    // the look changes.
    running.emplace(*window->SdlRenderer());
  }

  // Hides the base class's Frame: it draws with the running renderer and returns how far the
  // picture differs from a first drawing, 0 when they match.
  std::size_t Frame() {
    return DifferencesFromFirstDrawing(*window->SdlRenderer(), *running, engine.GetWorld());
  }

#if defined(__SANITIZE_ADDRESS__)
  // What the GL driver allocates for the process is not ours to free.
  __lsan::ScopedDisabler driverAllocations;
#endif
  // Declared before running, so the renderer is destroyed first, while the window it draws to
  // still exists.
  std::optional<Window> window;
  Text* label = nullptr;
  Outline* outline = nullptr;
  std::optional<Renderer> running;
};

TEST_P(OutlinedTextGlTest, AChangedLookShowsAtOnceAndAnUnchangedOneIsComposedOnce) {
  for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(Frame(), 0u) << "frame " << frame;
  // Three frames of an unchanged text must have cost a single composition.
  ASSERT_EQ(running->Ui().OutlineCompositions(), 1u);

  GetParam().apply(*label, *outline);
  // The first of these frames already has to show the new look; the later two show that the new
  // picture is kept and reused.
  for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(Frame(), 0u) << "after, frame " << frame;
  EXPECT_EQ(running->Ui().OutlineCompositions(), GetParam().compositionsAfter);
}

// Unlike the cache of plain texts, a composed picture includes the colours, so a new fill, alpha
// or outline colour needs a new one. Switching the outline off needs none: the text is then drawn
// without a composed picture and the count stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, OutlinedTextGlTest,
    ::testing::Values(
        LookChange{"TextChanges", [](Text& text, Outline&) { text.SetText("Shop"); }, 2},
        LookChange{"FontSizeChanges", [](Text& text, Outline&) { text.fontSize = 44; }, 2},
        LookChange{"FillColourChanges",
                   [](Text& text, Outline&) {
                     text.color = {0.2f, 0.9f, 1, 1};
                   },
                   2},
        LookChange{"TextFades", [](Text& text, Outline&) { text.color.a = 0.5f; }, 2},
        LookChange{"OutlineColourChanges",
                   [](Text&, Outline& outline) {
                     outline.effectColor = {0, 0, 1, 1};
                   },
                   2},
        LookChange{"OutlineMoves",
                   [](Text&, Outline& outline) {
                     outline.effectDistance = {4, 3};
                   },
                   2},
        LookChange{"OutlineSwitchedOff", [](Text&, Outline& outline) { outline.SetEnabled(false); },
                   1}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
