#pragma once
// The artwork generator's entry points: each product as pixels, and the whole set as files.
// Everything is a pure function of the code and the font file: same bytes on every run.

#include <string>

#include "ImageMask.h"

class TArtwork {
 public:
  static constexpr int kJpegQuality = 85;

  static TBitmap Background(const std::string& fontPath);
  static TMaskedImage Icon();
  static TMaskedImage SkinStrip();

  // Writes into `folder` (created if missing): background.jpg, icon.png, icon.ico, icon.bgra,
  // hand.cur, skin-strip.png, skin-strip-mask.png, skin-strip.bgr, skin-strip-mask.pbm.
  static void WriteAll(const std::string& folder, const std::string& fontPath);
};
