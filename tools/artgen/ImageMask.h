#pragma once
// A picture with its one-bit mask, as image lists and icons hold them.

#include "Bitmap.h"

struct TMaskedImage {
  TBitmap Image;  // 24-bit colour, or 8-bit with a palette
  TBitmap Mask;   // 24-bit, white where the picture is see-through, black where it is opaque

  bool SeeThrough(int x, int y) const { return Mask.Pixel(x, y) == clWhite; }
};
