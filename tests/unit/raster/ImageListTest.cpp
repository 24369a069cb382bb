/*
 * Checks how an image list cuts added bitmaps into images of one size and paints them by index
 * through a mask, where exactly white means see-through. The drawing tests fill a target with a
 * pattern, draw onto it, then have ExpectPixels compare the result with a lambda that works out
 * the colour expected at each x, y. Image and target patterns take different last arguments, and
 * the same argument given to PatternColor yields the expected colour again. Width and height are
 * set before Add, because a change of size empties the list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ImageList.h"
#include "RasterFixtures.h"

using namespace raster_test;

namespace {

// A strip like the button skin: 6 x 8, see-through corners in every 2-row band.
TBitmap StripMask() {
  // Black is opaque, so the fill comes first and the white corners are punched in afterwards. Band
  // 1, for example, covers rows 2 and 3 and is see-through at (0, 2) and (5, 3).
  TBitmap mask(6, 8);
  mask.Canvas().Brush.Color = clBlack;
  mask.Canvas().FillRect(mask.BoundsRect());
  for (int band = 0; band < 4; ++band) {
    mask.SetPixel(0, band * 2, clWhite);
    mask.SetPixel(5, band * 2 + 1, clWhite);
  }
  mask.SetPixel(2, 3, RGB(255, 255, 254));  // near white: opaque
  return mask;
}

// Image lists are components, so they are filled in place rather than returned.
void FillStrip(TImageList& list) {
  list.SetWidth(6);
  list.SetHeight(8);
  // Index 0 holds only if the list is empty at this point, so call this on a fresh list or on one
  // that the size change above has just cleared.
  EXPECT_EQ(list.Add(Pattern(6, 8, 7), StripMask()), 0);
}

TEST(ImageList, StartsEmptyAtSixteenBySixteenMaskedWithoutBackground) {
  const TImageList list;
  EXPECT_EQ(list.Width(), 16);
  EXPECT_EQ(list.Height(), 16);
  EXPECT_TRUE(list.Masked());
  EXPECT_EQ(list.BkColor(), clNone);
  EXPECT_EQ(list.Count(), 0);
}

// Only whole images count: 19 columns at width 6 give three images and the last column is dropped,
// while 5 columns give none and Add returns -1.
TEST(ImageList, AddCutsTheBitmapIntoImagesOfTheListsWidth) {
  const struct {
    int BitmapWidth;
    int Added;
  } cases[] = {{6, 1}, {11, 1}, {12, 2}, {19, 3}, {5, 0}};
  for (const auto& c : cases) {
    TImageList list;
    list.SetWidth(6);
    list.SetHeight(8);
    const int first = list.Add(Pattern(c.BitmapWidth, 8, 1), TBitmap());
    EXPECT_EQ(list.Count(), c.Added) << c.BitmapWidth;
    EXPECT_EQ(first, c.Added > 0 ? 0 : -1) << c.BitmapWidth;
  }
  TImageList list;
  list.SetWidth(6);
  list.SetHeight(8);
  list.Add(Pattern(6, 8, 1), TBitmap());
  // Add returns the index of the first image it appended: one image was there already, so the two
  // new ones are 1 and 2.
  EXPECT_EQ(list.Add(Pattern(12, 8, 1), TBitmap()), 1);
  EXPECT_EQ(list.Count(), 3);
}

TEST(ImageList, ChangingTheSizeClearsTheList) {
  TImageList list;
  FillStrip(list);
  list.SetWidth(6);  // same size: kept
  EXPECT_EQ(list.Count(), 1);
  list.SetHeight(9);
  EXPECT_EQ(list.Count(), 0);
  // Setting the height back from 9 to 8 is itself a change, but the list is already empty, so the
  // strip lands at index 0 again.
  FillStrip(list);
  list.SetWidth(5);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, DrawTakesOpaquePixelsKeepsSeeThroughOnesAndClips) {
  TImageList strip;
  FillStrip(strip);
  const TImageList& list = strip;
  const TBitmap image = Pattern(6, 8, 7);
  const TBitmap mask = StripMask();
  for (const CanvasSetup& setup : kSetups) {
    TBitmap probe(24, 20);
    const TRect d = DrawableArea(setup, probe);
    // Negative origins pick one band, as the skinned button does.
    const TPoint places[] = {{d.Left, d.Top},
                             {d.Left + 3, d.Top - 2},
                             {d.Left - 2, d.Top - 6},
                             {d.Right - 3, d.Bottom - 3},
                             {d.Left + 1, d.Bottom - 1}};
    for (const TPoint p : places) {
      TBitmap target = Pattern(24, 20, 1);
      const TBitmap before = target;
      TCanvas canvas = MakeCanvas(setup, target);
      // Draw takes coordinates relative to the canvas origin, so the origin is subtracted to make
      // the image land on target pixel p.
      list.Draw(canvas, p.X - setup.Origin.X, p.Y - setup.Origin.Y, 0);
      ExpectPixels(
          target,
          [&](int x, int y) {
            // Outside the image the colour read is clNone, which keeps the old target pixel; what
            // the mask yields there no longer matters.
            const TColor c = image.Pixel(x - p.X, y - p.Y);
            const bool clear = mask.Pixel(x - p.X, y - p.Y) == clWhite;
            return c != clNone && !clear && Drawable(setup, target, x, y) ? c : before.Pixel(x, y);
          },
          setup.Name + " at " + std::to_string(p.X) + "," + std::to_string(p.Y));
    }
  }
}

TEST(ImageList, IndexNamingNoImageDrawsNothing) {
  TImageList strip;
  FillStrip(strip);
  const TImageList& list = strip;
  // The list holds one image, so 1 is the first index past the end. The two extremes would
  // overflow an int if multiplied by the width before being range checked.
  for (const int index : {-1, 1, 2, INT_MAX, INT_MIN}) {
    TBitmap target = Pattern(10, 10, 1);
    const TBitmap before = target;
    list.Draw(target.Canvas(), 0, 0, index);
    ExpectPixels(
        target, [&](int x, int y) { return before.Pixel(x, y); }, std::to_string(index));
  }
}

TEST(ImageList, MaskRowsAndColumnsTheMaskDoesNotCoverAreOpaqueAndMissingImageRowsBlack) {
  TImageList list;
  list.SetWidth(4);
  list.SetHeight(5);
  TBitmap mask(2, 2);                // all white, covers only the top-left 2 x 2
  list.Add(Pattern(4, 3, 8), mask);  // rows 3 and 4 missing
  TBitmap target = Pattern(6, 6, 1);
  const TBitmap before = target;
  list.Draw(target.Canvas(), 1, 1, 0);
  ExpectPixels(
      target,
      [&](int x, int y) {
        // Target (2, 2) is image (1, 1), under the white mask, and stays as it was. Target (3, 2)
        // is image (2, 1), beyond the mask, and shows the pattern. Target (1, 4) is image (0, 3),
        // a missing row, and turns black.
        const int ix = x - 1, iy = y - 1;
        if (ix < 0 || iy < 0 || ix >= 4 || iy >= 5) return before.Pixel(x, y);
        if (ix < 2 && iy < 2) return before.Pixel(x, y);
        return iy < 3 ? PatternColor(ix, iy, 8) : clBlack;
      },
      "partial");
}

// A mask of palette indices marks see-through where its entry is exactly white, wherever white
// stands in the palette; an index beyond the palette reads black, so opaque. Read from each
// image's own columns; columns the mask does not reach stay opaque.
TEST(ImageList, PaletteMaskIsSeeThroughWhereTheEntryIsWhite) {
  // Index is written to every mask pixel, so SeeThrough holds for all the columns the mask covers.
  struct Case {
    const char* Name;
    std::vector<TColor> Palette;
    std::uint8_t Index;
    bool SeeThrough;
  };
  const Case cases[] = {
      {"white first", {clWhite, clBlack}, 0, true},
      {"white second", {clBlack, clWhite}, 1, true},
      {"white among others", {RGB(255, 0, 0), clBlack, clWhite}, 2, true},
      {"black", {clBlack, clWhite}, 0, false},
      {"near white", {clBlack, RGB(255, 255, 254)}, 1, false},
      {"beyond the palette", {clBlack, clWhite}, 7, false},
  };
  for (const Case& c : cases) {
    TImageList list;
    list.SetWidth(4);
    list.SetHeight(3);
    TBitmap mask(6, 3, pf8bit);  // covers image 0 and the first two columns of image 1
    mask.SetPalette(c.Palette);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 6; ++x) mask.ScanLine(y)[x] = c.Index;
    // Eight columns at width 4 make images 0 and 1. A failure ends the test here, since the draws
    // below need both.
    ASSERT_EQ(list.Add(Pattern(8, 3, 5), mask), 0);
    for (int index = 0; index < 2; ++index) {
      TBitmap target = Pattern(4, 3, 1);
      const TBitmap before = target;
      list.Draw(target.Canvas(), 0, 0, index);
      ExpectPixels(
          target,
          [&](int x, int y) {
            // For image 1, x = 1 is mask column 5 and covered, but x = 2 is column 6, past the
            // mask, and must be opaque.
            const bool covered = index * 4 + x < 6;
            return covered && c.SeeThrough ? before.Pixel(x, y) : PatternColor(index * 4 + x, y, 5);
          },
          std::string(c.Name) + ", image " + std::to_string(index));
    }
  }
}

TEST(ImageList, UnmaskedListDrawsOpaqueAndBkColorFillsSeeThroughPixels) {
  TImageList list;
  FillStrip(list);
  const TBitmap image = Pattern(6, 8, 7);
  const TBitmap mask = StripMask();
  // Switched after the image was added: the mask is ignored while drawing but not lost, as turning
  // masking back on below shows.
  list.SetMasked(false);
  TBitmap target = Pattern(10, 10, 1);
  list.Draw(target.Canvas(), 2, 1, 0);
  ExpectPixels(
      target,
      [&](int x, int y) {
        return Bounds(2, 1, 6, 8).Contains({x, y}) ? image.Pixel(x - 2, y - 1)
                                                   : PatternColor(x, y, 1);
      },
      "unmasked");

  list.SetMasked(true);
  list.SetBkColor(RGB(9, 8, 7));
  // The opaque draw has painted over the target, so it needs a new pattern before the next check.
  target = Pattern(10, 10, 1);
  list.Draw(target.Canvas(), 2, 1, 0);
  ExpectPixels(
      target,
      [&](int x, int y) {
        if (!Bounds(2, 1, 6, 8).Contains({x, y})) return PatternColor(x, y, 1);
        return mask.Pixel(x - 2, y - 1) == clWhite ? RGB(9, 8, 7) : image.Pixel(x - 2, y - 1);
      },
      "background colour");
}

// The draw without a background colour heeds only the mask, whatever the list's own settings.
TEST(ImageList, DrawTransparentKeepsSeeThroughPixelsWhateverBkColorAndMasked) {
  const TBitmap image = Pattern(6, 8, 7);
  const TBitmap mask = StripMask();
  const struct {
    bool Masked;
    TColor BkColor;
  } cases[] = {{true, clNone}, {true, RGB(9, 8, 7)}, {false, clNone}, {false, clWhite}};
  for (const auto& c : cases) {
    TImageList list;
    FillStrip(list);
    list.SetMasked(c.Masked);
    list.SetBkColor(c.BkColor);
    // Only index 0 names an image; 1 and -1 must leave the whole pattern untouched.
    for (const int index : {0, 1, -1}) {
      TBitmap target = Pattern(10, 10, 1);
      list.DrawTransparent(target.Canvas(), 2, 1, index);
      ExpectPixels(
          target,
          [&](int x, int y) {
            const bool covered = index == 0 && Bounds(2, 1, 6, 8).Contains({x, y});
            return covered && mask.Pixel(x - 2, y - 1) != clWhite ? image.Pixel(x - 2, y - 1)
                                                                  : PatternColor(x, y, 1);
          },
          "masked " + std::to_string(c.Masked) + ", background " + std::to_string(c.BkColor) +
              ", index " + std::to_string(index));
    }
  }
}

TEST(ImageList, DisabledDrawsTheEmbossedLook) {
  TImageList list;
  list.SetWidth(3);
  list.SetHeight(2);
  TBitmap image(3, 2);  // white everywhere except two dark pixels
  image.SetPixel(0, 0, RGB(10, 20, 30));
  image.SetPixel(1, 1, RGB(200, 0, 0));
  TBitmap mask(3, 2);
  mask.Canvas().Brush.Color = clBlack;
  mask.Canvas().FillRect(mask.BoundsRect());
  // Image (1, 1) would land on target (2, 2), just where the highlight of image (0, 0) falls. With
  // the mask dropping it, that spot must be white, not gray, and (3, 3) keeps the pattern.
  mask.SetPixel(1, 1, clWhite);  // the red pixel is see-through: no ink
  list.Add(image, mask);
  TBitmap target = Pattern(6, 5, 1);
  list.Draw(target.Canvas(), 1, 1, 0, false);
  ExpectPixels(
      target,
      [&](int x, int y) {
        if (x == 1 && y == 1) return clGray;   // ink in place: shadow
        if (x == 2 && y == 2) return clWhite;  // ink one down and right: highlight
        return PatternColor(x, y, 1);
      },
      "disabled");
}

}  // namespace
