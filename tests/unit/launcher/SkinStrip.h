#pragma once
// The button skin strip as the artwork generator left it in the build's resources folder
// (skin-strip.png, and skin-strip-mask.png where white marks see-through), read without the
// toolkit so that expected button pixels do not come from the code under test.

#include <cstdint>
#include <vector>

#include "Types.h"

class TSkinStrip {
 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 80;
  static constexpr int kBandHeight = 20;

  // Throws Exception when a file is missing or has another size.
  TSkinStrip();

  TColor Pixel(int x, int y) const;
  bool SeeThrough(int x, int y) const;
  // (x, y) of band `band`.
  TColor BandPixel(int band, int x, int y) const { return Pixel(x, band * kBandHeight + y); }
  bool BandSeeThrough(int band, int x, int y) const {
    return SeeThrough(x, band * kBandHeight + y);
  }

 private:
  std::vector<std::uint8_t> rgb_;
  std::vector<std::uint8_t> mask_;
};
