// Any bytes as a JPEG picture: the header read, then the full 24-bit decode and the 8-bit
// decode quantised to the picture's own palette, each drawn onto a small surface. EJPEG is
// the expected answer to bad data; a crash, a sanitizer report, a hang, any other exception
// or a decoded bitmap that breaks its contract is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Bitmap.h"
#include "Canvas.h"
#include "Exceptions.h"
#include "FuzzExpect.h"
#include "JPEGImage.h"

namespace {

// Pictures beyond this many pixels are only header-read: their decode costs time in proportion
// to their size whatever the data says, which would drown the search in slow, honest decodes.
constexpr long long kMaxDecodedPixels = 1LL << 20;

void DecodeAndDraw(TJPEGImage& image, TJPEGPixelFormat format, TBitmap& surface, int x, int y) {
  image.SetPixelFormat(format);
  try {
    const TBitmap& bitmap = image.Bitmap();
    FUZZ_EXPECT(bitmap.Width() == image.Width() && bitmap.Height() == image.Height());
    if (format == jf24Bit) {
      FUZZ_EXPECT(bitmap.PixelFormat() == pf24bit);
    } else {
      FUZZ_EXPECT(bitmap.PixelFormat() == pf8bit);
      const std::size_t colours = bitmap.Palette().size();
      FUZZ_EXPECT(colours >= 1 && colours <= TJPEGImage::PaletteColors);
      for (int row = 0; row < bitmap.Height(); ++row)
        for (int col = 0; col < bitmap.Width(); ++col)
          FUZZ_EXPECT(bitmap.ScanLine(row)[col] < colours);
    }
    image.Draw(surface.Canvas(), x, y);
  } catch (const EJPEG&) {
    FUZZ_EXPECT(!image.Decoded());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TJPEGImage image;
  try {
    image.LoadFromBytes(data, size);
  } catch (const EJPEG&) {
    FUZZ_EXPECT(image.Empty());
    return 0;
  }
  FUZZ_EXPECT(!image.Empty());
  FUZZ_EXPECT(image.Width() >= 1 && image.Width() <= TJPEGDecoder::MaxSide);
  FUZZ_EXPECT(image.Height() >= 1 && image.Height() <= TJPEGDecoder::MaxSide);
  if (static_cast<long long>(image.Width()) * image.Height() > kMaxDecodedPixels) return 0;

  // Where the picture lands on the surface: taken from the data, so partly outside too.
  const int x = size > 0 ? data[size - 1] % 64 - 32 : 0;
  const int y = size > 1 ? data[size - 2] % 48 - 24 : 0;
  TBitmap surface(40, 30, pf24bit);
  DecodeAndDraw(image, jf24Bit, surface, x, y);
  DecodeAndDraw(image, jf8Bit, surface, x, y);
  return 0;
}
