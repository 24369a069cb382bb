/*
 * Checks how a bitmap resizes, stores and converts pixels, and how its canvas stays bound to it,
 * using tiny bitmaps with results worked out by hand. Expected colours are literals or come from a
 * copy taken before the change. In the canvas test the order matters: the pixels go from a to b to
 * c and are then copied to d.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Canvas.h"
#include "Exceptions.h"
#include "RasterFixtures.h"

using namespace raster_test;

namespace {

TEST(Bitmap, ResizingKeepsTheTopLeftAndFillsWhite) {
  TBitmap bmp = Pattern(5, 4, 1);
  const TBitmap before = bmp;
  // One call widens and shortens, so rows 0 to 2 must survive a change of row length; columns 5
  // and 6 are the new white ones.
  bmp.SetSize(7, 3);
  EXPECT_EQ(bmp.Width(), 7);
  EXPECT_EQ(bmp.Height(), 3);
  ExpectPixels(
      bmp, [&](int x, int y) { return x < 5 ? before.Pixel(x, y) : clWhite; }, "grown");
  bmp.SetWidth(-4);
  EXPECT_TRUE(bmp.Empty());
  EXPECT_EQ(bmp.Width(), 0);
}

TEST(Bitmap, RefusesSizesBeyondTheLimitAndStaysAsItWas) {
  TBitmap bmp(3, 2);
  EXPECT_THROW(bmp.SetSize(32768, 1), Exception);
  EXPECT_THROW(bmp.SetHeight(40000), Exception);
  EXPECT_EQ(bmp.Width(), 3);
  EXPECT_EQ(bmp.Height(), 2);
}

TEST(Bitmap, PixelOutsideIsNoneAndSetPixelOutsideIsIgnored) {
  TBitmap bmp(3, 2);
  // (3, 0) and (0, 2) are the first positions past the exclusive right and bottom edges.
  const TPoint outside[] = {{-1, 0},           {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MIN},
                            {INT_MAX, INT_MAX}};
  for (const TPoint p : outside) {
    EXPECT_EQ(bmp.Pixel(p.X, p.Y), clNone);
    bmp.SetPixel(p.X, p.Y, clBlack);
  }
  ExpectPixels(
      bmp, [](int, int) { return clWhite; }, "untouched");
}

TEST(Bitmap, RowsArePaddedToFourBytes) {
  // In 24-bit, width * 3 is rounded up to a multiple of 4: 5 * 3 = 15 gives 16, while 4 * 3 = 12
  // needs no padding.
  const struct {
    int Width;
    TPixelFormat Format;
    int Stride;
  } cases[] = {{1, pf24bit, 4}, {4, pf24bit, 12}, {5, pf24bit, 16},    {150, pf24bit, 452},
               {1, pf8bit, 4},  {5, pf8bit, 8},   {447, pf24bit, 1344}};
  for (const auto& c : cases)
    EXPECT_EQ(TBitmap(c.Width, 2, c.Format).Stride(), c.Stride) << c.Width;
}

TEST(Bitmap, EightBitStoresTheNearestPaletteEntry) {
  TBitmap bmp(2, 1, pf8bit);
  bmp.SetPalette({clBlack, RGB(0, 0, 200), clWhite});
  bmp.SetPixel(0, 0, RGB(10, 10, 180));
  bmp.SetPixel(1, 0, RGB(200, 200, 200));
  EXPECT_EQ(bmp.ScanLine(0)[0], 1);
  EXPECT_EQ(bmp.Pixel(0, 0), RGB(0, 0, 200));
  EXPECT_EQ(bmp.Pixel(1, 0), clWhite);
}

TEST(Bitmap, ConvertingTo24BitKeepsTheColours) {
  TBitmap bmp(2, 1, pf8bit);
  bmp.SetPalette({RGB(1, 2, 3), RGB(4, 5, 6)});
  // The indices are crossed, so a conversion that ignored the palette lookup would swap the two
  // colours.
  bmp.ScanLine(0)[0] = 1;
  bmp.ScanLine(0)[1] = 0;
  bmp.SetPixelFormat(pf24bit);
  EXPECT_EQ(bmp.PixelFormat(), pf24bit);
  EXPECT_EQ(bmp.Pixel(0, 0), RGB(4, 5, 6));
  EXPECT_EQ(bmp.Pixel(1, 0), RGB(1, 2, 3));
}

// A bitmap's canvas must keep drawing on that bitmap, whatever is assigned or moved.
TEST(Bitmap, CanvasStaysWithItsBitmapThroughMovesAndAssignments) {
  TBitmap a = Pattern(4, 4, 1);
  TCanvas& canvasOfA = a.Canvas();
  TBitmap b(std::move(a));
  EXPECT_TRUE(a.Empty());
  canvasOfA.Brush.Color = clBlack;
  canvasOfA.FillRect(Rect(0, 0, 4, 4));  // on the empty moved-from bitmap: nothing, no crash
  EXPECT_NE(b.Pixel(0, 0), clBlack);

  b.Canvas().Brush.Color = clBlack;
  b.Canvas().FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(b.Pixel(0, 0), clBlack);

  TBitmap c(2, 2);
  TCanvas& canvasOfC = c.Canvas();
  c = std::move(b);
  EXPECT_EQ(&c.Canvas(), &canvasOfC);
  canvasOfC.Brush.Color = RGB(1, 2, 3);
  canvasOfC.FillRect(Rect(3, 3, 4, 4));  // c now has b's 4 x 4 pixels
  EXPECT_EQ(c.Pixel(3, 3), RGB(1, 2, 3));

  TBitmap d(1, 1);
  TCanvas& canvasOfD = d.Canvas();
  d = c;
  canvasOfD.Brush.Color = RGB(1, 2, 3);
  canvasOfD.FillRect(Rect(2, 2, 3, 3));
  EXPECT_EQ(d.Pixel(2, 2), RGB(1, 2, 3));
  // (3, 3) came over with the copy, while c keeping its own (2, 2) shows that the two share no
  // pixels.
  EXPECT_EQ(d.Pixel(3, 3), RGB(1, 2, 3));
  EXPECT_NE(c.Pixel(2, 2), RGB(1, 2, 3));
}

}  // namespace
