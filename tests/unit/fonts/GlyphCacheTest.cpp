// Glyphs are rasterised once per face, size and byte and kept as runs of ink; every later
// draw uses the kept runs. They must be FreeType's bitmap exactly, and a draw from the cache,
// in whatever order fonts follow each other, must equal a first draw by a fresh engine.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "FaceHandle.h"
#include "FaceSizer.h"
#include "FontTestSupport.h"
#include "FreeTypeLibrary.h"
#include "GlyphRasterizer.h"

namespace {

// The pixels of the bitmap FreeType left in the glyph slot, read bit by bit.
std::vector<std::vector<bool>> SlotPixels(const FT_Bitmap& bitmap) {
  std::vector<std::vector<bool>> pixels(bitmap.rows, std::vector<bool>(bitmap.width, false));
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        pixels[row][column] = (line[column / 8] >> (7 - column % 8)) & 1;
      else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        pixels[row][column] = line[column] * 2 >= bitmap.num_grays;
    }
  }
  return pixels;
}

TEST(GlyphCache, RunsAreFreeTypesBitmapForEveryByte) {
  TFreeTypeLibrary library;
  for (const TFont& font : {ButtonFont(), HeadingFont(), LinkFont()}) {
    const TFaceDescription face = Engine().Describe(font);
    SCOPED_TRACE(font.Name + " from " + face.File);
    TFaceHandle handle = OpenFace(library.Handle(), face.File, face.FaceIndex);
    ASSERT_TRUE(handle);
    TFaceSizer::Apply(handle.get(), font.Height);
    const TGlyphRasterizer rasterizer(library.Handle(), handle.get(), face.SyntheticBold,
                                      face.SyntheticItalic);
    int inked = 0;
    for (int byte = 32; byte < 256; ++byte) {
      const TGlyph glyph = rasterizer.Render(static_cast<std::uint8_t>(byte));
      // The slot still holds what the glyph was made from.
      const FT_Bitmap& bitmap = handle->glyph->bitmap;
      ASSERT_EQ(glyph.Width, static_cast<int>(bitmap.width)) << "byte " << byte;
      ASSERT_EQ(glyph.Rows, static_cast<int>(bitmap.rows)) << "byte " << byte;
      std::vector<std::vector<bool>> fromRuns(bitmap.rows, std::vector<bool>(bitmap.width, false));
      int previousRow = -1;
      int previousRight = -1;
      for (const TInkRun& run : glyph.Runs) {
        ASSERT_TRUE(run.Row >= 0 && run.Row < glyph.Rows && run.Left >= 0 && run.Left < run.Right &&
                    run.Right <= glyph.Width)
            << "byte " << byte;
        // Row by row, left to right, never touching: a gap of at least one pixel.
        ASSERT_TRUE(run.Row > previousRow || run.Left > previousRight) << "byte " << byte;
        previousRow = run.Row;
        previousRight = run.Right;
        for (int x = run.Left; x < run.Right; ++x) fromRuns[run.Row][x] = true;
      }
      EXPECT_EQ(fromRuns, SlotPixels(bitmap)) << "byte " << byte;
      inked += !glyph.Runs.empty();
    }
    EXPECT_GT(inked, 150);  // the printable Latin-1 range is mostly ink
  }
}

// Draws `text` in `font` on a fresh bitmap.
TBitmap Drawn(TFontEngine& engine, const TFont& font, const std::string& text) {
  TBitmap bitmap = FilledBitmap(140, 24, kBackground);
  engine.Draw(font, text, bitmap, 3, 4, bitmap.BoundsRect(), kGold);
  return bitmap;
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

TEST(GlyphCache, DrawsFromTheCacheEqualFirstDrawsWhateverFontCameBefore) {
  const TFont button = ButtonFont();
  TFont buttonLower = button;
  buttonLower.Name = "ms sans serif";
  TFont buttonBold = button;
  buttonBold.Style = fsBold;
  TFont buttonTaller = button;
  buttonTaller.Height = -13;
  const std::string text = "Installation starten \374";

  // Each font's first draw in an engine of its own.
  std::vector<TBitmap> first;
  for (const TFont& font : {button, buttonBold, buttonTaller, LinkFont()}) {
    TFreeTypeFontEngine fresh;
    first.push_back(Drawn(fresh, font, text));
  }
  EXPECT_FALSE(SamePixels(first[0], first[1]));
  EXPECT_FALSE(SamePixels(first[0], first[2]));

  // One engine, the fonts in turn and again, so that every draw after the first of a font is
  // served from kept glyphs, right after another font's.
  TFreeTypeFontEngine engine;
  const TFont order[] = {button,       button,     buttonBold, button,     buttonLower,
                         buttonTaller, LinkFont(), button,     buttonBold, buttonTaller};
  const int expected[] = {0, 0, 1, 0, 0, 2, 3, 0, 1, 2};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    EXPECT_TRUE(SamePixels(Drawn(engine, order[i], text), first[expected[i]])) << "draw " << i;
    EXPECT_EQ(engine.Measure(order[i], text).Width, Engine().Measure(order[i], text).Width)
        << "draw " << i;
  }
}

}  // namespace
