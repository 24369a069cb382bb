#pragma once
// A painting surface of floating-point RGB, 0..255 per channel, for the artwork generator:
// gradients and glows blend without banding, and only the final conversion rounds.

#include <vector>

#include "Bitmap.h"

struct TRgb {
  float R = 0, G = 0, B = 0;
};

inline TRgb Mix(const TRgb& a, const TRgb& b, float t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}
inline TRgb Scale(const TRgb& c, float f) {
  return {c.R * f, c.G * f, c.B * f};
}

class TFloatImage {
 public:
  TFloatImage(int width, int height, TRgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  const TRgb& At(int x, int y) const { return pixels_[Index(x, y)]; }
  TRgb& At(int x, int y) { return pixels_[Index(x, y)]; }
  // Lays `color` over the pixel with opacity `alpha` (0..1); ignored outside the image.
  void Blend(int x, int y, const TRgb& color, float alpha);
  // Adds light; ignored outside the image.
  void Add(int x, int y, const TRgb& light);

  // Rounds to a 24-bit bitmap. `ditherAmplitude` spreads an ordered dither of that many
  // levels before rounding, which hides banding in slow gradients; 0 rounds plainly.
  TBitmap ToBitmap(float ditherAmplitude = 0.0f) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<TRgb> pixels_;
};
