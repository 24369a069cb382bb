#pragma once
// libjpeg behind a C++ face: reads a JPEG's header or decodes it whole into a bitmap. Every
// libjpeg error becomes an EJPEG carrying libjpeg's formatted message; warnings stay silent.
// jpeglib.h stays inside JPEGDecoder.cpp.

#include <cstddef>
#include <cstdint>

#include "Bitmap.h"

enum TJPEGColorSpace { jcsUnknown, jcsGrayscale, jcsRGB, jcsYCbCr, jcsCMYK, jcsYCCK };

struct TJPEGHeader {
  int Width = 0;
  int Height = 0;
  int Components = 0;
  TJPEGColorSpace ColorSpace = jcsUnknown;
  bool Progressive = false;
};

class TJPEGDecoder {
 public:
  // Pictures beyond these bounds are refused before anything is allocated for them.
  static constexpr int MaxSide = 32767;
  static constexpr long long MaxPixels = 64LL * 1024 * 1024;

  // Reads the markers up to the first scan; decodes nothing. Throws EJPEG for damaged data,
  // sizes beyond the bounds, and colour spaces other than grey, RGB and YCbCr.
  static TJPEGHeader ReadHeader(const std::uint8_t* data, std::size_t size);

  // The whole picture at 1/1 with libjpeg's defaults (accurate integer IDCT, fancy
  // upsampling). 24-bit: RGB. 8-bit: at most `colors` colours chosen for this picture by
  // libjpeg's quantiser (two-pass for colour, Floyd-Steinberg dither), with that palette.
  static TBitmap Decode24(const std::uint8_t* data, std::size_t size);
  static TBitmap Decode8(const std::uint8_t* data, std::size_t size, int colors);
};
