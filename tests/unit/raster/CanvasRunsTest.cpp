// Masked draws and colour-keyed copies copy runs of opaque pixels at once, and narrow copies
// move their few bytes in place. Each row shape below puts a run boundary somewhere else (at
// the first or last pixel, everywhere, nowhere); the result must be the per-pixel rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Canvas.h"
#include "RasterFixtures.h"

using namespace raster_test;

namespace {

constexpr int kRowWidth = 13;
constexpr TColor kKey = RGB(70, 95, 135);

// Which pixels of a row are see-through, as '#' (opaque) and '.' (see-through).
const char* const kRows[] = {
    "#############",  // all opaque: one run
    ".............",  // nothing drawn
    ".############",  // run starts late
    "############.",  // run ends early
    "..#########..",  // rounded corners
    "#...........#",  // only the ends
    "#.#.#.#.#.#.#",  // runs of one
    ".#.#.#.#.#.#.",  //
    "###...###...#",  // mixed lengths
};

bool SeeThrough(int x, int y) {
  const char* row = kRows[y % std::size(kRows)];
  return row[x] == '.';
}

TBitmap Mask24(int height) {
  TBitmap mask(kRowWidth, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kRowWidth; ++x) mask.SetPixel(x, y, SeeThrough(x, y) ? clWhite : clBlack);
  return mask;
}

TBitmap Mask8(int height) {
  TBitmap mask(kRowWidth, height, pf8bit);
  // Two palette entries mean see-through; the almost-white one does not.
  mask.SetPalette({clBlack, clWhite, RGB(255, 255, 254), clWhite});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kRowWidth; ++x)
      mask.ScanLine(y)[x] =
          static_cast<std::uint8_t>(SeeThrough(x, y) ? 1 + 2 * ((x + y) % 2) : 2 * ((x + y) % 2));
  return mask;
}

TEST(CanvasRuns, MaskedDrawTakesExactlyTheOpaquePixelsOfEveryRowShape) {
  const int height = static_cast<int>(std::size(kRows));
  const TBitmap image = Pattern(kRowWidth, height, 7);
  const struct {
    std::string Name;
    TBitmap Mask;
  } masks[] = {{"24-bit mask", Mask24(height)}, {"8-bit mask", Mask8(height)}};
  // Whole, cut on the left, cut on the right.
  const int offsets[] = {2, -3, 9};
  for (const auto& m : masks)
    for (const int dx : offsets) {
      TBitmap target = Pattern(20, height + 2, 1);
      const TBitmap before = target;
      target.Canvas().DrawMasked(dx, 1, image, m.Mask);
      ExpectPixels(
          target,
          [&](int x, int y) {
            const int ix = x - dx, iy = y - 1;
            if (ix < 0 || iy < 0 || ix >= kRowWidth || iy >= height) return before.Pixel(x, y);
            return SeeThrough(ix, iy) ? before.Pixel(x, y) : image.Pixel(ix, iy);
          },
          m.Name + " at x " + std::to_string(dx));
    }
}

TEST(CanvasRuns, KeyedCopyLeavesExactlyTheKeyPixelsOfEveryRowShape) {
  const int height = static_cast<int>(std::size(kRows));
  TBitmap source = Pattern(kRowWidth, height, 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kRowWidth; ++x)
      if (SeeThrough(x, y)) source.SetPixel(x, y, kKey);
  const int offsets[] = {0, 4, 8};  // the last cuts the rows on the right
  for (const int dx : offsets) {
    TBitmap target = Pattern(20, height, 1);
    const TBitmap before = target;
    TCanvas& canvas = target.Canvas();
    canvas.Brush.Style = bsClear;
    canvas.BrushCopy(Bounds(dx, 0, kRowWidth, height), source, Bounds(0, 0, kRowWidth, height),
                     kKey);
    ExpectPixels(
        target,
        [&](int x, int y) {
          const int sx = x - dx;
          if (sx < 0 || sx >= kRowWidth) return before.Pixel(x, y);
          return SeeThrough(sx, y) ? before.Pixel(x, y) : source.Pixel(sx, y);
        },
        "at x " + std::to_string(dx));
  }
}

TEST(CanvasRuns, NarrowAndWideCopiesBetweenBitmapsMoveEveryByte) {
  TBitmap source = Pattern(16, 6, 9);
  // 1 to 8 columns stay under the short-row limit, 9 and 16 go through memmove.
  for (const int columns : {1, 2, 3, 7, 8, 9, 16}) {
    TBitmap target = Pattern(20, 8, 2);
    const TBitmap before = target;
    target.Canvas().CopyRect(Bounds(3, 1, columns, 6), source.Canvas(), Bounds(0, 0, columns, 6));
    ExpectPixels(
        target,
        [&](int x, int y) {
          const bool inside = x >= 3 && x < 3 + columns && y >= 1 && y < 7;
          return inside ? source.Pixel(x - 3, y - 1) : before.Pixel(x, y);
        },
        std::to_string(columns) + " columns");
  }
}

// A fill builds its first row and copies it to the others; rows of a 5 pixel wide bitmap end
// in a byte of padding. Grey, white and coloured fills of whole and partial rows leave the
// rows and columns around the area as they were.
TEST(CanvasRuns, FillOfWholeRowsLeavesTheRowsAroundIt) {
  for (const TColor color : {clWhite, RGB(128, 128, 128), kKey}) {
    for (const TRect& area :
         {Rect(0, 1, 5, 4), Rect(0, 0, 5, 6), Rect(0, 5, 5, 6), Rect(1, 1, 5, 4)}) {
      TBitmap target = Pattern(5, 6, 4);
      const TBitmap before = target;
      target.Canvas().Brush.Color = color;
      target.Canvas().FillRect(area);
      ExpectPixels(
          target,
          [&](int x, int y) {
            return area.Contains({x, y}) ? color : before.Pixel(x, y);
          },
          "colour " + std::to_string(color) + ", rows " + std::to_string(area.Top) + " to " +
              std::to_string(area.Bottom));
    }
  }
}

}  // namespace
