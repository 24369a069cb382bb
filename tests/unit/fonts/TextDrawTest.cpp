#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Canvas.h"
#include "FontTestSupport.h"
#include "ReferenceGlyphs.h"

namespace {
struct TSample {
  const char* Name;
  TFont (*Font)();
  const char* Text;
};
void PrintTo(const TSample& s, std::ostream* os) {
  *os << s.Name;
}

const TSample kSamples[] = {
    {"Heading", HeadingFont, "DirectX:"},           {"HeadingUpdates", HeadingFont, "Updates:"},
    {"Link", LinkFont, "f\374r Win98/Me"},          {"LinkLong", LinkFont, "InternetExplorer 5.5"},
    {"Button", ButtonFont, "Installation starten"}, {"ButtonShort", ButtonFont, "Beenden"},
};

class GlyphBoxTest : public ::testing::TestWithParam<TSample> {};

// Binary glyphs: every pixel touched takes exactly the font colour, and all of them lie in
// the measured box with the cell's top-left corner at the drawing position.
TEST_P(GlyphBoxTest, InkIsFontColourInsideMeasuredBox) {
  const TSample& s = GetParam();
  const TTextExtent e = Engine().Measure(s.Font(), s.Text);
  TBitmap bitmap = FilledBitmap(e.Width + 40, e.Height + 40, kBackground);
  const TPoint at{20, 20};
  Engine().Draw(s.Font(), s.Text, bitmap, at.X, at.Y, bitmap.BoundsRect(), kGold);
  const auto changed = ChangedPixels(bitmap, kBackground);
  EXPECT_GT(changed.size(), std::string(s.Text).size());
  const TRect box = Bounds(at.X, at.Y, e.Width, e.Height);
  for (const TChangedPixel& p : changed) {
    EXPECT_EQ(p.Color, kGold) << p.X << "," << p.Y;
    EXPECT_TRUE(box.Contains({p.X, p.Y})) << p.X << "," << p.Y;
  }
}

INSTANTIATE_TEST_SUITE_P(Captions, GlyphBoxTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.Name); });

// The headings and button captions pixel for pixel as FreeType itself renders the stand-ins
// (tests/support/ReferenceGlyphs), at an odd place and cut by a clip on two sides.
TEST(TextDraw, CaptionsDrawAsFreeTypeRendersThem) {
  TReferenceGlyphs reference;
  for (const TSample& s : kSamples) {
    if (s.Font == LinkFont) continue;  // underlined: the reference draws no lines
    SCOPED_TRACE(s.Name);
    const TFont font = s.Font();
    const TTextExtent e = reference.Measure(font, s.Text);
    ASSERT_EQ(Engine().Measure(font, s.Text).Width, e.Width);
    for (const TRect& clip : {Rect(0, 0, 200, 40), Rect(9, 7, 40, 40)}) {
      TBitmap want = FilledBitmap(e.Width + 20, e.Height + 20, kBackground);
      TBitmap got = FilledBitmap(e.Width + 20, e.Height + 20, kBackground);
      reference.Draw(font, s.Text, want, 7, 5, clip, kGold);
      Engine().Draw(font, s.Text, got, 7, 5, clip, kGold);
      EXPECT_GT(ChangedPixels(want, kBackground).size(), std::string(s.Text).size());
      int differing = 0;
      for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x) differing += want.Pixel(x, y) != got.Pixel(x, y);
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST(TextDraw, UnderlineRunsUnderTheWholeAdvanceWidth) {
  const TFont font = LinkFont();
  TFont plain = font;
  plain.Style = 0;
  const std::string text = "f\374r Win95";
  const TTextExtent e = Engine().Measure(font, text);
  TBitmap underlined = FilledBitmap(e.Width + 10, e.Height + 10, kBackground);
  TBitmap bare = FilledBitmap(e.Width + 10, e.Height + 10, kBackground);
  Engine().Draw(font, text, underlined, 5, 5, underlined.BoundsRect(), kGold);
  Engine().Draw(plain, text, bare, 5, 5, bare.BoundsRect(), kGold);
  int fullRows = 0;
  for (int y = 5; y < 5 + e.Height; ++y) {
    bool full = true;
    for (int x = 5; x < 5 + e.Width; ++x) full = full && underlined.Pixel(x, y) == kGold;
    if (!full) continue;
    ++fullRows;
    EXPECT_GE(y - 5, Engine().Describe(font).Ascent - 1) << "underline above the baseline";
    EXPECT_NE(underlined.Pixel(4, y), kGold);
    EXPECT_NE(underlined.Pixel(5 + e.Width, y), kGold);
  }
  EXPECT_EQ(fullRows, Engine().Describe(font).UnderlineThickness);
  // Without the style, no row is one solid line.
  for (int y = 0; y < bare.Height(); ++y) {
    int ink = 0;
    for (int x = 0; x < bare.Width(); ++x) ink += bare.Pixel(x, y) == kGold;
    EXPECT_LT(ink, e.Width) << "row " << y;
  }
}

TEST(TextDraw, ByteTwoFiftyTwoDrawsUWithDiaeresis) {
  for (const TFont& font : {HeadingFont(), LinkFont(), ButtonFont()}) {
    const int h = Engine().Measure(font, "u").Height;
    TBitmap u = FilledBitmap(20, h, kBackground);
    TBitmap umlaut = FilledBitmap(20, h, kBackground);
    Engine().Draw(font, "u", u, 2, 0, u.BoundsRect(), clBlack);
    Engine().Draw(font, "\374", umlaut, 2, 0, umlaut.BoundsRect(), clBlack);
    const auto uInk = ChangedPixels(u, kBackground);
    const auto umlautInk = ChangedPixels(umlaut, kBackground);
    ASSERT_FALSE(uInk.empty()) << font.Name;
    // The same letter plus the dots above it.
    int uTop = h;
    for (const auto& p : uInk) uTop = std::min(uTop, p.Y);
    int dots = 0;
    for (const auto& p : umlautInk) {
      if (p.Y < uTop) {
        ++dots;
      } else {
        EXPECT_EQ(u.Pixel(p.X, p.Y), clBlack) << font.Name << " " << p.X << "," << p.Y;
      }
    }
    EXPECT_GE(dots, 2) << font.Name;
  }
}

// Clip rectangles and positions reaching past every edge: nothing outside the clip changes,
// and what is drawn inside equals the unclipped drawing there.
struct TClipCase {
  const char* Name;
  TRect Clip;
  TPoint At;
};
void PrintTo(const TClipCase& c, std::ostream* os) {
  *os << c.Name;
}

class ClipTest : public ::testing::TestWithParam<TClipCase> {};

TEST_P(ClipTest, DrawsOnlyInsideClipAndTarget) {
  const TFont font = LinkFont();  // underlined, so the line is clipped too
  const std::string text = "InternetExplorer 5.5";
  TBitmap reference = FilledBitmap(60, 30, kBackground);
  TBitmap clipped = FilledBitmap(60, 30, kBackground);
  const TClipCase& c = GetParam();
  Engine().Draw(font, text, reference, c.At.X, c.At.Y, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                kGold);
  Engine().Draw(font, text, clipped, c.At.X, c.At.Y, c.Clip, kGold);
  for (int y = 0; y < clipped.Height(); ++y) {
    for (int x = 0; x < clipped.Width(); ++x) {
      const TColor expected = c.Clip.Contains({x, y}) ? reference.Pixel(x, y) : kBackground;
      ASSERT_EQ(clipped.Pixel(x, y), expected) << c.Name << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ClipTest,
    ::testing::Values(TClipCase{"Inside", Rect(10, 5, 50, 25), {5, 8}},
                      TClipCase{"PastLeft", Rect(0, 0, 60, 30), {-30, 8}},
                      TClipCase{"PastRight", Rect(0, 0, 60, 30), {40, 8}},
                      TClipCase{"PastTop", Rect(0, 0, 60, 30), {2, -5}},
                      TClipCase{"PastBottom", Rect(0, 0, 60, 30), {2, 25}},
                      TClipCase{"ClipCutsGlyphs", Rect(13, 9, 17, 12), {5, 5}},
                      TClipCase{"ClipBeyondTarget", Rect(-100, -100, 1000, 1000), {-7, -3}},
                      TClipCase{"ClipOutsideTarget", Rect(70, 40, 90, 60), {0, 0}},
                      TClipCase{"EmptyClip", Rect(20, 20, 20, 30), {0, 15}},
                      TClipCase{"FarNegative", Rect(0, 0, 60, 30), {INT_MIN + 5, INT_MIN + 5}},
                      TClipCase{"FarPositive", Rect(0, 0, 60, 30), {INT_MAX - 5, INT_MAX - 5}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextDraw, ComplementaryClipsComposeTheWholeText) {
  const TFont font = HeadingFont();
  TBitmap whole = FilledBitmap(70, 20, kBackground);
  TBitmap pieces = FilledBitmap(70, 20, kBackground);
  Engine().Draw(font, "Updates:", whole, 3, 2, whole.BoundsRect(), kGold);
  for (const TRect& part : {Rect(0, 0, 21, 20), Rect(21, 0, 70, 8), Rect(21, 8, 70, 20)}) {
    Engine().Draw(font, "Updates:", pieces, 3, 2, part, kGold);
  }
  EXPECT_FALSE(ChangedPixels(whole, kBackground).empty());
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 70; ++x) ASSERT_EQ(pieces.Pixel(x, y), whole.Pixel(x, y)) << x << "," << y;
  }
}

TEST(TextDraw, CanvasTextOutWithClearBrushDrawsOnlyGlyphs) {
  TScopedFontEngine scope(Engine());
  TBitmap bitmap = FilledBitmap(100, 20, kBackground);
  TCanvas canvas(bitmap, {10, 3}, Rect(10, 3, 60, 18));
  canvas.Brush.Style = bsClear;
  canvas.Font = ButtonFont();
  canvas.Font.Color = clBlack;
  canvas.TextOut(0, 0, "Beenden");
  const auto changed = ChangedPixels(bitmap, kBackground);
  EXPECT_FALSE(changed.empty());
  for (const auto& p : changed) {
    EXPECT_EQ(p.Color, clBlack);
    EXPECT_TRUE(Bounds(10, 3, 43, 13).Contains({p.X, p.Y})) << p.X << "," << p.Y;
  }
}

TEST(TextDraw, EightBitTargetTakesNearestPaletteColour) {
  TBitmap bitmap(30, 15, pf8bit);
  bitmap.SetPalette({clWhite, clBlack, kGold});
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 30; ++x) bitmap.SetPixel(x, y, clWhite);
  }
  Engine().Draw(ButtonFont(), "Be", bitmap, 1, 1, bitmap.BoundsRect(), kGold);
  const auto changed = ChangedPixels(bitmap, clWhite);
  EXPECT_FALSE(changed.empty());
  for (const auto& p : changed) EXPECT_EQ(p.Color, kGold);
}
}  // namespace
