#pragma once
// The generated background picture decoded straight through libjpeg with its default settings
// (accurate integer inverse DCT, smooth upsampling), as the window is meant to show it.

#include <cstdint>
#include <vector>

#include "Types.h"

class TReferencePicture {
 public:
  // Throws Exception when the picture cannot be read.
  TReferencePicture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TColor Pixel(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};
