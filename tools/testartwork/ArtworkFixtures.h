#pragma once
// Artwork files made by the tests: JPEG pictures and PNG images encoded by libjpeg and libpng
// directly, and Windows icon files written byte by byte, so that the checker and the import
// meet files that neither they nor the generator made.

#include <cstdint>
#include <string>
#include <vector>

namespace artfix {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  std::uint8_t R, G, B;
};

// A JPEG of the given size; `components` 1 (greyscale), 3 (YCbCr) or 4 (CMYK). The pixels
// follow `Picture` (3 components) or its grey / CMYK forms.
Bytes Jpeg(int width, int height, int components, bool progressive);
// The test picture's colour at (x, y): diagonal bands of hues, unlike the generated one.
Rgb Picture(int x, int y);

// A PNG of 8-bit RGBA pixels, rows top-down.
Bytes PngRgba(int width, int height, const Bytes& rgba);

// The test skin strip, 60 x 80, RGBA: band colours unlike the generated strip's, and a
// see-through shape of its own (a diagonal cut of 3 pixels at each corner, and a notch of
// 2 x 2 pixels in the top edge of every band at columns 4 and 5).
Bytes StripRgba();
bool StripSeeThrough(int x, int y);
Rgb StripColour(int x, int y);

// One image of an icon file: its size and bits per pixel (8: a 256-colour table, 24, 32: with
// alpha), or PNG-compressed. `Colour` and `Clear` give its pixels.
struct IconImage {
  int Size;
  int Bits;
  bool Png = false;
};
Bytes Ico(const std::vector<IconImage>& images);
// The test icon's pixels, for an image of `size`: a ring on a clear ground.
Rgb IconColour(int size, int x, int y);
bool IconClear(int size, int x, int y);

// Writes `bytes` to `path`; throws on failure.
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace artfix
