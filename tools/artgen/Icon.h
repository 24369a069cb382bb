#pragma once
// The program icon: the emblem at 32 x 32 in a 256-entry palette with a one-bit mask.
// Index 0 is black and lies under every see-through pixel, as Windows icons expect.

#include "ImageMask.h"

class TIcon {
 public:
  static constexpr int kSize = 32;
  static constexpr int kPaletteSize = 256;

  // Image: 8-bit, palette of exactly 256 entries. Mask: white where see-through.
  static TMaskedImage Make();
};
