#include "FloatImage.h"

#include <algorithm>
#include <cmath>

#include "Dither.h"

TFloatImage::TFloatImage(int width, int height, TRgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void TFloatImage::Blend(int x, int y, const TRgb& color, float alpha) {
  if (!Contains(x, y) || alpha <= 0.0f) return;
  TRgb& p = At(x, y);
  p = Mix(p, color, std::min(alpha, 1.0f));
}

void TFloatImage::Add(int x, int y, const TRgb& light) {
  if (!Contains(x, y)) return;
  TRgb& p = At(x, y);
  p.R += light.R;
  p.G += light.G;
  p.B += light.B;
}

TBitmap TFloatImage::ToBitmap(float ditherAmplitude) const {
  TBitmap bitmap(width_, height_, pf24bit);
  auto channel = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      const float d = ditherAmplitude * TDither::Offset(x, y);
      const TRgb& p = At(x, y);
      row[3 * x + 0] = channel(p.B + d);
      row[3 * x + 1] = channel(p.G + d);
      row[3 * x + 2] = channel(p.R + d);
    }
  }
  return bitmap;
}
