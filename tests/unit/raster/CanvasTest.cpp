// Every canvas operation against a plain per-pixel rule worked out here, on canvases over
// whole bitmaps and on control canvases (origin plus clip), across all four clip edges.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "BoxFontEngine.h"
#include "Canvas.h"
#include "RasterFixtures.h"
#include "TabbedLine.h"

using namespace raster_test;

namespace {

// Size of the usual target bitmap. Expected pixels are worked out in target coordinates, and the
// canvas origin is subtracted just for the call.
constexpr int kW = 24;
constexpr int kH = 20;
constexpr TColor kKey = RGB(70, 95, 135);

// Names the setup and placement in a failure message, since one test body runs through many
// combinations.
std::string Case(const CanvasSetup& s, int kind) {
  return s.Name + ", placement " + std::to_string(kind);
}

TEST(CanvasFillRect, FillsTheRectangleOnlyInsideTheDrawableArea) {
  for (const CanvasSetup& setup : kSetups)
    for (int kind = 0; kind < kPlacements; ++kind) {
      // A fresh target for each combination keeps one case's drawing out of the next; the copy
      // beside it supplies the colours that must survive.
      TBitmap target = Pattern(kW, kH, 1);
      const TBitmap before = target;
      TCanvas canvas = MakeCanvas(setup, target);
      canvas.Brush.Color = RGB(200, 10, 30);
      // The rectangle is kept in target coordinates, so the check below can compare it with x and
      // y directly; ToCanvas converts it for the call.
      const TRect r = PlaceAgainst(kind, DrawableArea(setup, target));
      canvas.FillRect(ToCanvas(setup, r));
      ExpectPixels(
          target,
          [&](int x, int y) {
            // Both conditions are needed: the rectangle may stick out of the clip, and the clip
            // may reach beyond the rectangle.
            return r.Contains({x, y}) && Drawable(setup, target, x, y) ? RGB(200, 10, 30)
                                                                       : before.Pixel(x, y);
          },
          Case(setup, kind));
    }
}

TEST(CanvasFillRect, ClearBrushFillsNothingAndSystemColoursResolve) {
  TBitmap target = Pattern(kW, kH, 1);
  const TBitmap before = target;
  TCanvas canvas(target);
  canvas.Brush.Style = bsClear;
  canvas.FillRect(target.BoundsRect());
  ExpectPixels(
      target, [&](int x, int y) { return before.Pixel(x, y); }, "clear brush");
  // Assigning a whole brush also replaces the clear style set above, without which this fill would
  // draw nothing. The system colour must come out as its real colour, here silver.
  canvas.Brush = TBrush{clBtnFace, bsSolid};
  canvas.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(target.Pixel(1, 1), clSilver);
}

TEST(CanvasFillRect, EightBitTargetTakesTheNearestPaletteEntry) {
  TBitmap target(6, 4, pf8bit);
  target.SetPalette({clBlack, RGB(255, 0, 0), clWhite});
  // Index 2 is white in this palette. Writing the indices directly gives a known background
  // without relying on the colour matching under test.
  for (int y = 0; y < 4; ++y) std::memset(target.ScanLine(y), 2, 6);
  TCanvas canvas(target);
  // This colour is not in the palette; it is 5 away from entry 1 in each channel, so pure red must
  // be stored.
  canvas.Brush.Color = RGB(250, 5, 5);
  canvas.FillRect(Rect(1, 1, 5, 3));
  ExpectPixels(
      target,
      [](int x, int y) { return x >= 1 && x < 5 && y >= 1 && y < 3 ? RGB(255, 0, 0) : clWhite; },
      "8-bit fill");
}

// 1:1 copy: target pixel t takes source pixel t - dest.TopLeft + sourceRect.TopLeft, in the
// source canvas's coordinates, where that pixel exists; elsewhere it stays.
TEST(CanvasCopyRect, CopiesOneToOneAcrossEveryEdgeOfBothBitmaps) {
  // Relative to the 16 x 12 source these start before its top left corner, at it, inside it, two
  // pixels before its far corner, and far to its left. The last ones leave target pixels with no
  // source pixel.
  const TPoint sourceOffsets[] = {{-3, -2}, {0, 0}, {5, 4}, {14, 10}, {-40, 3}};
  // With origin (2, 3), canvas point (0, 0) of the source is its bitmap pixel (2, 3). Offset (14,
  // 10) then starts at (16, 13), entirely outside the source.
  const TPoint sourceOrigins[] = {{0, 0}, {2, 3}};
  for (const CanvasSetup& setup : kSetups)
    for (int kind = 0; kind < kPlacements; ++kind)
      for (const TPoint so : sourceOrigins)
        for (const TPoint off : sourceOffsets) {
          TBitmap target = Pattern(kW, kH, 1);
          const TBitmap before = target;
          TBitmap sourceBmp = Pattern(16, 12, 2);
          const TCanvas source(sourceBmp, so, sourceBmp.BoundsRect());
          TCanvas canvas = MakeCanvas(setup, target);
          const TRect r = PlaceAgainst(kind, DrawableArea(setup, target));
          // The source rectangle takes its size from the destination, which keeps this a 1:1 copy;
          // unequal sizes would stretch.
          const TRect src = Bounds(off.X, off.Y, r.Width(), r.Height());
          canvas.CopyRect(ToCanvas(setup, r), source, src);
          ExpectPixels(
              target,
              [&](int x, int y) {
                if (!r.Contains({x, y}) || !Drawable(setup, target, x, y))
                  return before.Pixel(x, y);
                // For the first pixel of r, offset (-3, -2) and origin (2, 3) give source pixel
                // (-1, 1), which does not exist. Pixel answers clNone there, and the target must
                // stay as it was.
                const TColor c =
                    sourceBmp.Pixel(x - r.Left + src.Left + so.X, y - r.Top + src.Top + so.Y);
                return c == clNone ? before.Pixel(x, y) : c;
              },
              Case(setup, kind) + ", source at " + std::to_string(off.X) + "," +
                  std::to_string(off.Y));
        }
}

TEST(CanvasCopyRect, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  for (const TPixelFormat format : {pf24bit, pf8bit})
    for (int dy = -3; dy <= 3; dy += 3)
      for (int dx = -4; dx <= 4; dx += 2) {
        TBitmap target = Pattern(kW, kH, 3);
        // Converting leaves whatever indices the palette matching picks, so they are then
        // overwritten with known ones. The largest is 23 * 10 + 19 = 249, which fits a byte and
        // has a palette entry.
        if (format == pf8bit) {
          std::vector<TColor> palette;
          // No two entries are equal, so comparing colours later is as strict as comparing the
          // indices.
          for (int i = 0; i < 256; ++i) palette.push_back(RGB(i, 255 - i, i / 2));
          target.SetPalette(palette);
          target.SetPixelFormat(pf8bit);
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
              target.ScanLine(y)[x] = static_cast<std::uint8_t>(x * 10 + y);
        }
        // The copy must be taken after the switch to 8-bit, as that step rewrites the pixels.
        const TBitmap before = target;
        // Columns 6 to 17 and rows 5 to 13 stay inside the 24 x 20 bitmap under the largest shift,
        // so clipping plays no part and only the overlap is tested.
        const TRect src = Bounds(6, 5, 12, 9);
        const TRect dest = src.Offset(dx, dy);
        target.Canvas().CopyRect(dest, target.Canvas(), src);
        ExpectPixels(
            target,
            [&](int x, int y) {
              return dest.Contains({x, y}) ? before.Pixel(x - dx, y - dy) : before.Pixel(x, y);
            },
            "shift " + std::to_string(dx) + "," + std::to_string(dy) +
                (format == pf8bit ? " 8-bit" : ""));
      }
}

TEST(CanvasCopyRect, UnequalSizesStretchByNearestPixel) {
  TBitmap target = Pattern(kW, kH, 1);
  const TBitmap before = target;
  TBitmap sourceBmp = Pattern(8, 6, 2);
  const TRect src = Rect(2, 1, 6, 4);    // 4 x 3
  const TRect dest = Rect(3, 2, 15, 8);  // 12 x 6: three times as wide, twice as tall
  target.Canvas().CopyRect(dest, sourceBmp.Canvas(), src);
  ExpectPixels(
      target,
      [&](int x, int y) {
        if (!dest.Contains({x, y})) return before.Pixel(x, y);
        // Integer division turns each source pixel into a block 3 wide and 2 tall: target columns
        // 3 to 5 take source column 2, and column 6 is the first to take column 3.
        return sourceBmp.Pixel(src.Left + (x - dest.Left) / 3, src.Top + (y - dest.Top) / 2);
      },
      "stretch");
}

TEST(CanvasDraw, PlacesTheWholeBitmapClippedOnEverySide) {
  TBitmap image = Pattern(7, 5, 4);
  for (const CanvasSetup& setup : kSetups) {
    // The places depend on the drawable area, which is needed before the per-place target exists;
    // a blank bitmap of the same size stands in for it.
    TBitmap probe(kW, kH);
    const TRect d = DrawableArea(setup, probe);
    // For the 7 x 5 image these are: fully inside the top left corner's edges, then cut at the
    // left, right, top and bottom. (Left - 6, Top - 4) leaves just the image's last pixel, and the
    // final two miss the area by lying past the right edge or diagonally off a corner.
    const TPoint places[] = {{d.Left + 2, d.Top + 2},    {d.Left - 3, d.Top + 1},
                             {d.Right - 4, d.Top + 1},   {d.Left + 1, d.Top - 2},
                             {d.Left + 1, d.Bottom - 3}, {d.Left - 6, d.Top - 4},
                             {d.Right + 1, d.Top},       {d.Left - 7, d.Bottom}};
    for (const TPoint p : places) {
      TBitmap target = Pattern(kW, kH, 1);
      const TBitmap before = target;
      TCanvas canvas = MakeCanvas(setup, target);
      canvas.Draw(p.X - setup.Origin.X, p.Y - setup.Origin.Y, image);
      ExpectPixels(
          target,
          [&](int x, int y) {
            // Outside the image Pixel gives clNone, so no separate bounds check is needed to tell
            // which target pixels are covered.
            const TColor c = image.Pixel(x - p.X, y - p.Y);
            return c != clNone && Drawable(setup, target, x, y) ? c : before.Pixel(x, y);
          },
          setup.Name + " at " + std::to_string(p.X) + "," + std::to_string(p.Y));
    }
  }
}

TEST(CanvasDraw, EightBitBitmapDrawsItsPaletteColoursClipped) {
  TBitmap image(9, 7, pf8bit);
  std::vector<TColor> palette;
  // The palette stops at 200 entries on purpose, so that some byte values have no colour. The mask
  // keeps the blue channel in a byte: i = 37 gives 259, stored as 3.
  for (int i = 0; i < 200; ++i) palette.push_back(RGB(i, 255 - i, (i * 7) & 0xFF));
  image.SetPalette(palette);
  // Columns 7 and 8 hold indices from 210 to 246, past the end of the palette.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      image.ScanLine(y)[x] = static_cast<std::uint8_t>(x * 30 + y);  // some beyond 199
  for (const CanvasSetup& setup : kSetups)
    for (const TPoint p : {TPoint{-2, -3}, TPoint{20, 16}, TPoint{6, 5}}) {
      TBitmap target = Pattern(kW, kH, 1);
      const TBitmap before = target;
      MakeCanvas(setup, target).Draw(p.X - setup.Origin.X, p.Y - setup.Origin.Y, image);
      ExpectPixels(
          target,
          [&](int x, int y) {
            const int ix = x - p.X, iy = y - p.Y;
            // The expected colour comes from a formula here and not from the image's own Pixel, so
            // the image bounds have to be tested by hand.
            if (ix < 0 || iy < 0 || ix >= 9 || iy >= 7 || !Drawable(setup, target, x, y))
              return before.Pixel(x, y);
            const int index = ix * 30 + iy;
            // An index without a palette entry is drawn as black; it is neither skipped nor
            // see-through.
            return index < 200 ? RGB(index, 255 - index, (index * 7) & 0xFF) : clBlack;
          },
          setup.Name);
    }
}

TEST(CanvasDraw, EightBitBitmapDrawsItsPaletteColours) {
  TBitmap image(3, 2, pf8bit);
  image.SetPalette({RGB(1, 2, 3), RGB(200, 100, 50)});
  // Drawing at (1, 1) moves image pixel (0, 0) to target (1, 1), and (2, 1) to (3, 2). Using both
  // rows also catches a row mix-up.
  image.ScanLine(0)[0] = 1;
  image.ScanLine(1)[2] = 0;
  image.ScanLine(0)[1] = 0;
  TBitmap target = Pattern(5, 4, 1);
  target.Canvas().Draw(1, 1, image);
  EXPECT_EQ(target.Pixel(1, 1), RGB(200, 100, 50));
  EXPECT_EQ(target.Pixel(2, 1), RGB(1, 2, 3));
  EXPECT_EQ(target.Pixel(3, 2), RGB(1, 2, 3));
}

// The mask marks see-through with exactly white; near-white is opaque.
TBitmap CheckerMask(int width, int height) {
  TBitmap mask(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The four values repeat along a row and shift by two on the next: (0, 0) is white, (1, 0)
      // lacks one step of red, (2, 0) one step of blue, and (1, 1) gives 3, black. A quarter of
      // the pattern is see-through.
      const int k = (x + 2 * y) % 4;
      mask.SetPixel(x, y,
                    k == 0   ? clWhite
                    : k == 1 ? RGB(254, 255, 255)
                    : k == 2 ? RGB(255, 255, 254)
                             : clBlack);
    }
  return mask;
}

TEST(CanvasDrawMasked, KeepsTheTargetWhereTheMaskIsWhiteAcrossEveryEdge) {
  const TBitmap image = Pattern(7, 5, 4);
  const TBitmap mask = CheckerMask(7, 5);
  for (const CanvasSetup& setup : kSetups) {
    TBitmap probe(kW, kH);
    const TRect d = DrawableArea(setup, probe);
    const TPoint places[] = {{d.Left + 2, d.Top + 2},    {d.Left - 3, d.Top + 1},
                             {d.Right - 4, d.Top + 1},   {d.Left + 1, d.Top - 2},
                             {d.Left + 1, d.Bottom - 3}, {d.Left - 6, d.Top - 4},
                             {d.Right + 1, d.Top}};
    for (const TPoint p : places) {
      TBitmap target = Pattern(kW, kH, 1);
      const TBitmap before = target;
      TCanvas canvas = MakeCanvas(setup, target);
      canvas.DrawMasked(p.X - setup.Origin.X, p.Y - setup.Origin.Y, image, mask);
      ExpectPixels(
          target,
          [&](int x, int y) {
            const TColor c = image.Pixel(x - p.X, y - p.Y);
            // Beyond the mask Pixel gives clNone, which is not white. Image and mask have the same
            // size here, so the clNone test on the image colour settles those pixels.
            const bool clear = mask.Pixel(x - p.X, y - p.Y) == clWhite;
            return c != clNone && !clear && Drawable(setup, target, x, y) ? c : before.Pixel(x, y);
          },
          setup.Name + " at " + std::to_string(p.X) + "," + std::to_string(p.Y));
    }
  }
}

TEST(CanvasDrawMasked, NegativeOriginShowsOnlyTheLowerRightPart) {
  // The skinned button draws its strip at (0, -s * h) to pick band s.
  const TBitmap image = Pattern(6, 8, 5);
  const TBitmap mask = CheckerMask(6, 8);
  TBitmap target = Pattern(4, 2, 1);
  const TBitmap before = target;
  target.Canvas().DrawMasked(-2, -4, image, mask);
  ExpectPixels(
      target,
      [&](int x, int y) {
        // Target (0, 0) takes image pixel (2, 4). The 4 x 2 target lies wholly under the image,
        // reaching at most (5, 5), so the rule needs no bounds check.
        return mask.Pixel(x + 2, y + 4) == clWhite ? before.Pixel(x, y) : image.Pixel(x + 2, y + 4);
      },
      "band at -4");
}

TEST(CanvasDrawMasked, UncoveredPartOfASmallMaskIsOpaqueAndEightBitMasksWork) {
  const TBitmap image = Pattern(6, 5, 5);
  TBitmap small(3, 2);  // all white: see-through where it reaches
  TBitmap mask8(6, 5, pf8bit);
  mask8.SetPalette({clBlack, clWhite, RGB(255, 254, 255)});
  // Index 1 is white and see-through; index 2 is off by one in green and must be drawn. The
  // diagonals of x + y cycle through all three entries.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) mask8.ScanLine(y)[x] = static_cast<std::uint8_t>((x + y) % 3);
  TBitmap target = Pattern(8, 7, 1);
  const TBitmap before = target;
  target.Canvas().DrawMasked(1, 1, image, small);
  ExpectPixels(
      target,
      [&](int x, int y) {
        const int ix = x - 1, iy = y - 1;
        if (ix < 0 || iy < 0 || ix >= 6 || iy >= 5) return before.Pixel(x, y);
        // Mask pixels exist just for the first 3 columns and 2 rows. Image pixels beyond them have
        // no mask value and count as opaque.
        return ix < 3 && iy < 2 ? before.Pixel(x, y) : image.Pixel(ix, iy);
      },
      "small mask");
  // Restores the pixels in place, so that the second draw is judged against the same starting
  // picture as the first.
  target = before;
  target.Canvas().DrawMasked(1, 1, image, mask8);
  ExpectPixels(
      target,
      [&](int x, int y) {
        const int ix = x - 1, iy = y - 1;
        if (ix < 0 || iy < 0 || ix >= 6 || iy >= 5) return before.Pixel(x, y);
        return (ix + iy) % 3 == 1 ? before.Pixel(x, y) : image.Pixel(ix, iy);
      },
      "8-bit mask");
}

// A source full of the key's neighbours: only the exact key is see-through.
TBitmap KeyedSource(int width, int height) {
  // Entry 0 is the key itself; the other six differ from it by one step up or down in a single
  // channel, so a comparison with a tolerance or on fewer channels would fail.
  const TColor near[] = {kKey,
                         RGB(71, 95, 135),
                         RGB(69, 95, 135),
                         RGB(70, 96, 135),
                         RGB(70, 94, 135),
                         RGB(70, 95, 136),
                         RGB(70, 95, 134)};
  TBitmap src = Pattern(width, height, 6);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x + y) % 2 == 0) src.SetPixel(x, y, near[(x / 2 + y) % 7]);
  return src;
}

TEST(CanvasBrushCopy, ExactKeyIsSeeThroughKeyPlusOrMinusOneInAnyChannelIsDrawn) {
  const TBitmap source = KeyedSource(9, 7);
  const TPoint sourceOffsets[] = {{0, 0}, {-2, -3}, {4, 3}};
  for (const CanvasSetup& setup : kSetups)
    for (int kind = 0; kind < kPlacements; ++kind)
      for (const TPoint off : sourceOffsets) {
        TBitmap target = Pattern(kW, kH, 1);
        const TBitmap before = target;
        TCanvas canvas = MakeCanvas(setup, target);
        canvas.Brush.Style = bsClear;
        const TRect r = PlaceAgainst(kind, DrawableArea(setup, target));
        // Giving both rectangles the same size leaves the limits to the clip and to the 9 x 7
        // source, which the offsets overrun on both sides.
        const TRect src = Bounds(off.X, off.Y, r.Width(), r.Height());
        canvas.BrushCopy(ToCanvas(setup, r), source, src, kKey);
        ExpectPixels(
            target,
            [&](int x, int y) {
              if (!r.Contains({x, y}) || !Drawable(setup, target, x, y)) return before.Pixel(x, y);
              const TColor c = source.Pixel(x - r.Left + src.Left, y - r.Top + src.Top);
              // Two different reasons leave the target alone: there is no source pixel at all, or
              // the pixel is exactly the key.
              return c == clNone || c == kKey ? before.Pixel(x, y) : c;
            },
            Case(setup, kind));
      }
}

TEST(CanvasBrushCopy, TheSmallerRectangleDecidesTheSize) {
  const TBitmap source = KeyedSource(9, 7);
  const struct {
    TRect Dest;
    TRect Src;
  } cases[] = {{Rect(1, 1, 9, 7), Rect(0, 0, 5, 6)}, {Rect(1, 1, 4, 3), Rect(2, 2, 9, 7)}};
  // Width and height are cut separately, without stretching as CopyRect does: 8 x 6 against 5 x 6
  // copies 5 x 6, and 3 x 2 against 7 x 5 copies 3 x 2. Both source parts lie inside the bitmap,
  // so clNone cannot occur.
  for (const auto& c : cases) {
    TBitmap target = Pattern(kW, kH, 1);
    const TBitmap before = target;
    target.Canvas().BrushCopy(c.Dest, source, c.Src, kKey);
    const int w = std::min(c.Dest.Width(), c.Src.Width());
    const int h = std::min(c.Dest.Height(), c.Src.Height());
    ExpectPixels(
        target,
        [&](int x, int y) {
          if (!Bounds(c.Dest.Left, c.Dest.Top, w, h).Contains({x, y})) return before.Pixel(x, y);
          const TColor s = source.Pixel(x - c.Dest.Left + c.Src.Left, y - c.Dest.Top + c.Src.Top);
          return s == kKey ? before.Pixel(x, y) : s;
        },
        "sizes");
  }
}

TEST(CanvasBrushCopy, EightBitSourceComparesItsPaletteColours) {
  TBitmap source(3, 1, pf8bit);
  // The key has to be compared with the looked-up colour, not with the index. Entry 1 is one step
  // of blue away and must be drawn between two pixels that stay.
  source.SetPalette({kKey, RGB(70, 95, 134)});
  source.ScanLine(0)[0] = 0;
  source.ScanLine(0)[1] = 1;
  source.ScanLine(0)[2] = 0;
  TBitmap target = Pattern(3, 1, 1);
  const TBitmap before = target;
  target.Canvas().BrushCopy(Rect(0, 0, 3, 1), source, Rect(0, 0, 3, 1), kKey);
  EXPECT_EQ(target.Pixel(0, 0), before.Pixel(0, 0));
  EXPECT_EQ(target.Pixel(1, 0), RGB(70, 95, 134));
  EXPECT_EQ(target.Pixel(2, 0), before.Pixel(2, 0));
}

// Puts the box engine in force for canvas text during a test, so that text has widths that can be
// worked out by hand. The engine is declared first because members are destroyed in reverse order:
// the scope that refers to it has to go before it does.
class CanvasText : public ::testing::Test {
 protected:
  TBoxFontEngine engine;
  TScopedFontEngine scope{engine};
};

// Whether cell-relative pixel (cx, cy) of `text` is ink under the box engine's rules.
bool Ink(const TFont& font, std::string_view text, int cx, int cy) {
  // The underline is one row at the ascent and runs over the full width, including spaces and the
  // gaps between boxes, so it is tested before the glyph rows.
  if ((font.Style & fsUnderline) != 0 && cy == TBoxFontEngine::Ascent(font) && cx >= 0 &&
      cx < TBoxFontEngine::Width(font, text))
    return true;
  if (cy < TBoxFontEngine::Descent(font) || cy >= TBoxFontEngine::Ascent(font)) return false;
  int pen = 0;
  for (const char ch : text) {
    // The cast keeps bytes above 127 positive. Where char is signed, \374 would otherwise be -4
    // instead of 252.
    const int advance = TBoxFontEngine::Advance(font, static_cast<unsigned char>(ch));
    // A box is one column narrower than its advance. With em 9, 'a' advances 5, inks columns 0 to
    // 3 and leaves column 4 as the gap; a space moves the pen without ink.
    if (ch != ' ' && cx >= pen && cx < pen + advance - 1) return true;
    pen += advance;
  }
  return false;
}

TEST_F(CanvasText, MeasuresThroughTheEngine) {
  TBitmap target(4, 4);
  TCanvas& canvas = target.Canvas();
  // A canvas fetched from the bitmap is enough, as the fixture has already set the engine. The
  // width below adds up to 5 + 21 + 14 + 6 = 46.
  canvas.Font.Height = -11;
  // em 11: advances 5 + byte % 3; "Beenden" = B(66) e(101) e n(110) d(100) e n.
  EXPECT_EQ(canvas.TextWidth("Beenden"), (5 + 0) + (5 + 2) * 3 + (5 + 2) * 2 + (5 + 1));
  EXPECT_EQ(canvas.TextHeight("Beenden"), 11 + 3);
  EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST_F(CanvasText, ClearBrushDrawsOnlyGlyphsInTheFontColourClipped) {
  // Holds a byte above 127 and a space. At em 9 the text is 42 pixels wide, more than the whole
  // target, so it is cut on the right at each place below.
  const std::string text = "f\374r Win95";
  for (const CanvasSetup& setup : kSetups)
    for (const TFontStyles style : {0u, static_cast<unsigned>(fsUnderline)}) {
      TBitmap probe(kW, kH);
      const TRect d = DrawableArea(setup, probe);
      // The first place also cuts glyphs at the left and top, the second lets 6 of the 12 cell
      // rows show above the bottom edge, and the third leaves 10 columns.
      const TPoint places[] = {
          {d.Left - 5, d.Top - 2}, {d.Left + 1, d.Bottom - 6}, {d.Right - 10, d.Top + 1}};
      for (const TPoint p : places) {
        TBitmap target = Pattern(kW, kH, 1);
        const TBitmap before = target;
        TCanvas canvas = MakeCanvas(setup, target);
        canvas.Font.Height = -9;
        canvas.Font.Style = style;
        canvas.Font.Color = RGB(255, 204, 0);
        canvas.Brush.Style = bsClear;
        canvas.TextOut(p.X - setup.Origin.X, p.Y - setup.Origin.Y, text);
        ExpectPixels(
            target,
            [&](int x, int y) {
              // With a clear brush the cell background, the gaps and the spaces must show the old
              // pixels; only ink takes the font colour.
              return Drawable(setup, target, x, y) && Ink(canvas.Font, text, x - p.X, y - p.Y)
                         ? RGB(255, 204, 0)
                         : before.Pixel(x, y);
            },
            setup.Name);
      }
    }
}

TEST_F(CanvasText, SolidBrushFillsTheCellFirst) {
  TBitmap target = Pattern(kW, kH, 1);
  const TBitmap before = target;
  TCanvas& canvas = target.Canvas();
  canvas.Font.Height = -8;
  canvas.Font.Color = clBlack;
  canvas.Brush.Color = clWhite;
  canvas.TextOut(3, 4, "ab c");
  // At em 8 the advances are 5 + 6 + 6 + 4 = 21, so a cell starting at column 3 ends exactly at
  // the right edge, 24.
  const int w = TBoxFontEngine::Width(canvas.Font, "ab c");
  const int h = TBoxFontEngine::CellHeight(canvas.Font);
  ExpectPixels(
      target,
      [&](int x, int y) {
        if (!Bounds(3, 4, w, h).Contains({x, y})) return before.Pixel(x, y);
        // The brush fills the entire cell, so the gaps, the space and the rows above and below the
        // boxes turn white as well.
        return Ink(canvas.Font, "ab c", x - 3, y - 4) ? clBlack : clWhite;
      },
      "solid");
}

// Em 9: advances 4 + byte % 3, average width 9 / 2 + 1 = 5, so a stop every 40 pixels.
struct TTabCase {
  const char* Text;
  std::vector<std::pair<long long, std::string>> Runs;  // left, text
  int Width;
};
// From pen position p a tab goes to (p / 40 + 1) * 40: 0 and 11 lead to 40, while 40 and 44 lead
// to 80. Empty stretches between tabs give no run, yet a trailing tab still counts towards the
// width.
const TTabCase kTabCases[] = {
    {"", {}, 0},
    {"ab", {{0, "ab"}}, 5 + 6},
    {"\tA", {{40, "A"}}, 40 + 6},
    {"ab\tc", {{0, "ab"}, {40, "c"}}, 40 + 4},
    {"x\t\ty", {{0, "x"}, {80, "y"}}, 80 + 5},
    {"a\t", {{0, "a"}}, 40},
    // A run that ends on a stop: the tab goes on to the next one.
    {"cccccccccc\tz", {{0, "cccccccccc"}, {80, "z"}}, 80 + 6},
    {"ccccccccccc\tz", {{0, "ccccccccccc"}, {80, "z"}}, 80 + 6},
};

TEST_F(CanvasText, TabsMoveToStopsEveryEightAverageWidths) {
  TFont font;
  font.Height = -9;
  for (const TTabCase& c : kTabCases) {
    const TTabbedLine line(engine, font, c.Text);
    std::vector<std::pair<long long, std::string>> runs;
    for (const TTabbedLine::TRun& run : line.Runs())
      runs.emplace_back(run.Left, std::string(run.Text));
    EXPECT_EQ(runs, c.Runs) << c.Text;
    EXPECT_EQ(line.Extent().Width, c.Width) << c.Text;
    // The height is one cell whatever the runs are, even for the empty text.
    EXPECT_EQ(line.Extent().Height, TBoxFontEngine::CellHeight(font)) << c.Text;
  }
}

// A font without an average width has no stops: its tabs take no room.
TEST_F(CanvasText, TabsOfAFontWithoutAverageWidthTakeNoRoom) {
  struct TNoAverage : TBoxFontEngine {
    // Stops lie eight average widths apart, so zero leaves no distance to round up to. The
    // position must stay where the text ended.
    int AverageCharWidth(const TFont&) override { return 0; }
  } flat;
  TFont font;
  font.Height = -9;
  const TTabbedLine line(flat, font, "a\t\tb\t");
  ASSERT_EQ(line.Runs().size(), 2u);
  // 'a' is 5 wide, so 'b' starts at 5 despite two tabs; with 6 more for 'b' the line ends at 11,
  // and the trailing tab adds nothing.
  EXPECT_EQ(line.Runs()[1].Left, 5);
  EXPECT_EQ(line.Extent().Width, 5 + 6);
}

TEST_F(CanvasText, TabbedTextOutDrawsEachRunAtItsStop) {
  const std::string text = "ab\tc\t\tW";
  for (const CanvasSetup& setup : kSetups)
    for (const TBrushStyle brush : {bsClear, bsSolid}) {
      TBitmap target = Pattern(140, kH, 1);  // wide enough for the whole line
      const TBitmap before = target;
      TCanvas canvas = MakeCanvas(setup, target);
      canvas.Font.Height = -9;
      canvas.Font.Style = fsUnderline;
      canvas.Font.Color = RGB(255, 204, 0);
      canvas.Brush.Style = brush;
      canvas.Brush.Color = clWhite;
      // Starting three pixels left of the drawable area makes the clip cut into the first run and
      // its cell.
      const TPoint p{DrawableArea(setup, target).Left - 3, DrawableArea(setup, target).Top + 1};
      canvas.TabbedTextOut(p.X - setup.Origin.X, p.Y - setup.Origin.Y, text);
      // The call must hand the brush back as it was, whatever it does with the style while drawing
      // the runs.
      EXPECT_EQ(canvas.Brush.Style, brush);
      // "ab" at 0, "c" at 40, "W" at 120: 120 + 4 wide in all.
      const std::pair<int, std::string> runs[] = {{0, "ab"}, {40, "c"}, {120, "W"}};
      // 'c' ends at 44, the first tab after it leads to 80 and the second to 120, where 'W' adds
      // 4.
      const TRect cell = Bounds(p.X, p.Y, 124, TBoxFontEngine::CellHeight(canvas.Font));
      ExpectPixels(
          target,
          [&](int x, int y) {
            if (!Drawable(setup, target, x, y)) return before.Pixel(x, y);
            // Each run is tested on its own because the underline belongs to a run: the stretches
            // skipped by tabs stay without one.
            for (const auto& [left, run] : runs)
              if (Ink(canvas.Font, run, x - p.X - left, y - p.Y)) return RGB(255, 204, 0);
            // With a solid brush the tab gaps are filled too, since the background is one cell
            // across the line and not one per run.
            return brush == bsSolid && cell.Contains({x, y}) ? clWhite : before.Pixel(x, y);
          },
          setup.Name + (brush == bsSolid ? " solid" : " clear"));
    }
}

// Coordinates at the ends of the int range must clip, never wrap around or reach memory
// outside the bitmap (the sanitizer build turns any overflow into a failure). Everything here
// lies at least a million pixels away from the bitmap, so nothing may change.
TEST_F(CanvasText, FarAwayCoordinatesChangeNothingAndDoNotOverflow) {
  const TBitmap image = Pattern(7, 5, 4);
  const TBitmap mask = CheckerMask(7, 5);
  const TBitmap keyed = KeyedSource(9, 7);
  TBitmap sourceBmp = Pattern(16, 12, 2);
  const int values[] = {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX - 3, INT_MAX};
  // Adds in 64 bits and stops at INT_MAX, so the test itself does not overflow. INT_MAX - 3 yields
  // a rectangle 3 wide, and INT_MAX an empty one.
  const auto plus = [](int v, int d) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(v) + d, INT_MAX));
  };
  for (const CanvasSetup& setup : kSetups)
    for (const int a : values)
      for (const int b : values) {
        TBitmap target = Pattern(kW, kH, 1);
        const TBitmap before = target;
        TCanvas canvas = MakeCanvas(setup, target);
        canvas.Font.Height = -9;
        canvas.Brush.Color = clBlack;
        const TRect far = Rect(a, b, plus(a, 50), plus(b, 50));
        // This destination starts at the visible corner, so the calls using it cannot be rejected
        // for their target and have to cope with the far source rectangle.
        const TRect inside =
            Bounds(canvas.ClipRect().Left, canvas.ClipRect().Top, far.Width(), far.Height());
        canvas.FillRect(far);
        canvas.CopyRect(far, sourceBmp.Canvas(), far);
        // A size of 50 against 3 takes the stretching path, unlike the equal rectangles in the
        // call above.
        canvas.CopyRect(far, sourceBmp.Canvas(), Rect(0, 0, 3, 3));
        canvas.CopyRect(inside, sourceBmp.Canvas(), far);
        canvas.Draw(a, b, image);
        canvas.DrawMasked(a, b, image, mask);
        canvas.BrushCopy(far, keyed, Rect(0, 0, 9, 7), kKey);
        canvas.BrushCopy(inside, keyed, far, kKey);
        canvas.TextOut(a, b, "Installation starten");
        canvas.SetPixel(a, b, clBlack);
        EXPECT_EQ(canvas.Pixel(a, b), clNone);
        ExpectPixels(
            target, [&](int x, int y) { return before.Pixel(x, y); },
            setup.Name + " " + std::to_string(a) + "," + std::to_string(b));
      }
}

// Rectangles spanning the whole int range: widths near 2^32 must not overflow.
TEST(CanvasSpan, RectanglesAcrossTheWholeIntRangeClipExactly) {
  // Its width is INT_MAX - INT_MIN = 2^32 - 1, which does not fit in an int.
  const TRect all = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  TBitmap sourceBmp = Pattern(16, 12, 2);
  const TBitmap keyed = KeyedSource(9, 7);
  for (const CanvasSetup& setup : kSetups) {
    TBitmap target = Pattern(kW, kH, 1);
    const TBitmap before = target;
    TCanvas canvas = MakeCanvas(setup, target);
    // These turn a target pixel into its canvas coordinate, because the copies below are defined
    // by canvas points: with origin 5, target column 4 is canvas column -1.
    const auto cx = [&](int x) { return x - setup.Origin.X; };
    const auto cy = [&](int y) { return y - setup.Origin.Y; };

    canvas.Brush.Color = clBlack;
    canvas.FillRect(all);
    ExpectPixels(
        target,
        [&](int x, int y) { return Drawable(setup, target, x, y) ? clBlack : before.Pixel(x, y); },
        setup.Name + " fill");

    // The canvas was built on this bitmap and goes on being used, so the pixels are restored by
    // assignment and not by making a new bitmap.
    target = before;
    canvas.CopyRect(all, sourceBmp.Canvas(), all);  // 1:1, canvas point c takes source point c
    ExpectPixels(
        target,
        [&](int x, int y) {
          // Negative canvas points and those past 16 x 12 have no source pixel, so they keep the
          // old colour even though both rectangles contain them.
          const TColor c = sourceBmp.Pixel(cx(x), cy(y));
          return Drawable(setup, target, x, y) && c != clNone ? c : before.Pixel(x, y);
        },
        setup.Name + " copy");

    target = before;
    // 2 x 2 stretched over 2^32 - 1: negative canvas coordinates take column/row 0, the rest 1.
    canvas.CopyRect(all, sourceBmp.Canvas(), Rect(0, 0, 2, 2));
    ExpectPixels(
        target,
        [&](int x, int y) {
          // Canvas -1 lies 2^31 - 1 from the left edge, and twice that divided by 2^32 - 1 gives
          // 0. Canvas 0 lies 2^31 from it, and 2^32 divided by 2^32 - 1 gives 1.
          return Drawable(setup, target, x, y)
                     ? sourceBmp.Pixel(cx(x) < 0 ? 0 : 1, cy(y) < 0 ? 0 : 1)
                     : before.Pixel(x, y);
        },
        setup.Name + " stretch");

    target = before;
    // The brush is still solid black from the fill, and key pixels must show the old target all
    // the same: BrushCopy does not paint them with the brush.
    canvas.BrushCopy(all, keyed, all, kKey);
    ExpectPixels(
        target,
        [&](int x, int y) {
          const TColor c = keyed.Pixel(cx(x), cy(y));
          return Drawable(setup, target, x, y) && c != clNone && c != kKey ? c : before.Pixel(x, y);
        },
        setup.Name + " brush copy");
  }
}

TEST(CanvasOrigin, AFarOriginStillMapsExactly) {
  TBitmap target = Pattern(kW, kH, 1);
  const TBitmap before = target;
  // One axis sits near each end of the int range. Subtracting still fits: cx is 13 - INT_MAX and
  // cy is INT_MAX - 7, so even cy + 2 stays in range.
  const TPoint origin{INT_MAX - 10, INT_MIN + 10};
  TCanvas canvas(target, origin, Rect(0, 0, kW, kH));
  // Canvas (3 - origin.X, 2 - origin.Y) is target (3, 2).
  const int cx = 3 - origin.X;
  const int cy = 2 - origin.Y;
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Rect(cx, cy, cx + 4, cy + 2));
  EXPECT_EQ(canvas.Pixel(cx, cy), clBlack);
  ExpectPixels(
      target,
      [&](int x, int y) {
        return Rect(3, 2, 7, 4).Contains({x, y}) ? clBlack : before.Pixel(x, y);
      },
      "far origin");
  const TRect clip = canvas.ClipRect();
  // The bottom would be 20 + 2147483638 = 2147483658, which is more than INT_MAX (2147483647). The
  // other three edges fit and must be exact.
  EXPECT_EQ(clip, Rect(-origin.X, -origin.Y, kW - origin.X, INT_MAX));  // bottom saturates
}

TEST(CanvasClip, PixelAndClipRectFollowTheSetup) {
  for (const CanvasSetup& setup : kSetups) {
    TBitmap target = Pattern(kW, kH, 1);
    TCanvas canvas = MakeCanvas(setup, target);
    const TRect d = DrawableArea(setup, target);
    // ClipRect answers in canvas coordinates, so the drawable area is moved back by the origin.
    EXPECT_EQ(canvas.ClipRect(), d.Offset(-setup.Origin.X, -setup.Origin.Y)) << setup.Name;
    // Going two pixels past each edge of the bitmap checks that reading outside it gives clNone,
    // just like reading outside the clip.
    for (int y = -2; y < kH + 2; ++y)
      for (int x = -2; x < kW + 2; ++x) {
        const TColor want = d.Contains({x, y}) ? target.Pixel(x, y) : clNone;
        ASSERT_EQ(canvas.Pixel(x - setup.Origin.X, y - setup.Origin.Y), want) << setup.Name;
      }
  }
}

TEST(CanvasClip, ABitmapCanvasFollowsTheBitmapsSize) {
  TBitmap target(4, 3);
  TCanvas& canvas = target.Canvas();
  // The canvas was fetched while the bitmap was 4 x 3. Its clip must grow with the bitmap,
  // otherwise pixel (9, 7) would stay white.
  target.SetSize(10, 8);
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Rect(0, 0, 100, 100));
  EXPECT_EQ(target.Pixel(9, 7), clBlack);
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 10, 8));
}

TEST(CanvasChange, ReportsTheChangedTargetArea) {
  TBitmap target(kW, kH);
  // The clip is given in target coordinates, whereas the drawing calls below use canvas
  // coordinates that the origin (5, 4) shifts.
  TCanvas canvas(target, {5, 4}, Rect(5, 4, 19, 15));
  std::vector<TRect> changes;
  canvas.SetChangeHandler([&](const TRect& r) { changes.push_back(r); });
  canvas.FillRect(Rect(-3, -3, 4, 2));
  canvas.FillRect(Rect(100, 100, 120, 120));  // outside: no report
  canvas.Draw(10, 8, Pattern(7, 5, 1));
  ASSERT_EQ(changes.size(), 2u);
  // The fill maps to (2, 1, 9, 6) on the target, and the clip cuts its left and top to 5 and 4.
  EXPECT_EQ(changes[0], Rect(5, 4, 9, 6));
  // The image lands on (15, 12, 22, 17) and is cut to 19 and 15. The report covers what was drawn,
  // not what was asked for.
  EXPECT_EQ(changes[1], Rect(15, 12, 19, 15));
}

}  // namespace
