#pragma once
// The pointing hand shown over the links where Windows has none of its own (Windows 95 and
// NT 4.0): a monochrome 32 x 32 cursor, black outline, white fill, the rest see-through, its hot
// spot at the tip of the index finger. Monochrome, because every Windows takes that form.

#include "ImageCodec.h"

class THandCursor {
 public:
  static constexpr int kSize = 32;
  static constexpr int kHotX = 5;
  static constexpr int kHotY = 0;

  enum class TPixel { SeeThrough, Black, White };
  static TPixel At(int x, int y);

  // The .cur file: one 1-bit image, colour rows then the AND mask, both bottom-up, the hot
  // spot in the directory entry. A resource script takes it as "HANDPOINT CURSOR hand.cur".
  static TBytes Encode();
};
