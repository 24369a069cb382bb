#pragma once
// Encoders for the generated artwork. Each returns the complete file as bytes, with nothing
// in it that changes from build to build (no time stamps, no software comments).

#include <cstdint>
#include <vector>

#include "Bitmap.h"

using TBytes = std::vector<std::uint8_t>;

class TImageCodec {
 public:
  // Progressive JFIF 1.01 through libjpeg: YCbCr with 4:2:0 chroma, libjpeg's standard
  // progression (ten scans for three components), 72 x 72 dots per inch.
  static TBytes EncodeProgressiveJpeg(const TBitmap& picture, int quality);

  // PNG files through libpng. `mask` (white = see-through) becomes the alpha channel when given.
  static TBytes EncodePngRgb(const TBitmap& picture);
  static TBytes EncodePngRgba(const TBitmap& picture, const TBitmap& mask);
  // A mask as a grey PNG: white where the mask is white, black elsewhere.
  static TBytes EncodePngMask(const TBitmap& mask);
};
