/*
 * Checks the box font engine's text measurements against sums written out per character, and its
 * drawing against a pixel-by-pixel picture of the boxes.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "BoxFontEngine.h"

namespace {

TEST(BoxFontEngine, ExtentsFollowTheDocumentedFormulas) {
  // The sign of the height does not matter, and height 0 measures as em 1: 'A' is 1 / 2 + 65 % 3 =
  // 2 wide.
  const struct {
    int Height;
    TFontStyles Style;
    const char* Text;
    int Width;
    int CellHeight;
  } cases[] = {
      // em 11: advance 5 + byte % 3. 'A' = 65 -> 7, 'a' = 97 -> 6, ' ' = 32 -> 7.
      {-11, 0, "Aa a", 7 + 6 + 7 + 6, 11 + 3},
      {11, 0, "A", 7, 14},
      {-9, fsBold, "AA", 2 * (4 + 2 + 1), 9 + 3},
      {-1, 0, "", 0, 1 + 1},
      {0, 0, "A", 0 + 2, 1 + 1},
  };
  TBoxFontEngine engine;
  for (const auto& c : cases) {
    TFont font;
    font.Height = c.Height;
    font.Style = c.Style;
    const TTextExtent e = engine.Measure(font, c.Text);
    EXPECT_EQ(e.Width, c.Width) << c.Text;
    EXPECT_EQ(e.Height, c.CellHeight) << c.Text;
  }
  EXPECT_EQ(engine.MeasureCalls(), 5);
}

TEST(BoxFontEngine, DrawsBoxesOnlyInsideTheClip) {
  TBoxFontEngine engine;
  TFont font;
  font.Height = -4;  // ascent 4, descent 1, advance of 'A' = 2 + 2 = 4
  TBitmap target(10, 6);
  engine.Draw(font, "AA", target, 1, 0, Rect(0, 0, 6, 6), clBlack);
  // Boxes: columns 1..3 and 5..7, rows 1..3; the clip cuts at column 6.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      // The second box starts at 1 + 4 = 5 and would reach column 7, but the clip's right edge 6
      // is exclusive.
      const bool ink = y >= 1 && y < 4 && ((x >= 1 && x < 4) || x == 5);
      EXPECT_EQ(target.Pixel(x, y), ink ? clBlack : clWhite) << x << "," << y;
    }
  EXPECT_EQ(engine.DrawCalls(), 1);
}

}  // namespace
