#pragma once
// A Windows icon file (.ico) with one 8-bit image: directory, BITMAPINFOHEADER, 256-entry
// colour table, the colour (XOR) rows and the one-bit AND mask, both bottom-up. A resource
// script can take it as it is for an icon group ("MAINICON ICON icon.ico").

#include "ImageCodec.h"
#include "ImageMask.h"

class TIconFile {
 public:
  // `icon.Image` must be 8-bit with at most 256 palette entries; the mask sets the AND bits.
  static TBytes Encode(const TMaskedImage& icon);
};
