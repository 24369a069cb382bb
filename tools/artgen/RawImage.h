#pragma once
// Raw forms of the artwork for a resource compiler to embed without an image decoder:
//
//   *.bgr   width x height x 3 bytes: B, G, R per pixel, rows top-down, no padding, no header.
//   *.bgra  width x height x 4 bytes: B, G, R, A per pixel, rows top-down; A is 0 (see-through,
//           colour black) or 255.
//   *.pbm   binary PBM ("P4", width, height, then rows of bits, most significant first, each
//           row padded to a byte); a 1 bit is black, i.e. opaque, a 0 bit white, see-through,
//           matching the mask PNG.

#include "ImageCodec.h"
#include "ImageMask.h"

class TRawImage {
 public:
  static TBytes Bgr(const TBitmap& image);
  static TBytes Bgra(const TMaskedImage& image);
  static TBytes Pbm(const TBitmap& mask);
};
