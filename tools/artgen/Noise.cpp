#include "Noise.h"

#include <cmath>

namespace {
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
}  // namespace

float TNoise::Lattice(int x, int y) const {
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                              Mix(static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ seed_));
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float TNoise::Value(float x, float y) const {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Fade(x - fx);
  const float ty = Fade(y - fy);
  const float a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
  const float c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float TNoise::Fractal(float x, float y, int octaves) const {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * Value(x, y);
    total += weight;
    weight *= 0.5f;
    // Each octave is shifted so lattice points of different octaves do not line up.
    x = x * 2.0f + 17.31f;
    y = y * 2.0f + 5.77f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

float TNoise::Scatter(std::uint32_t key) const {
  return static_cast<float>(Mix(key * 0x27D4EB2Du ^ Mix(seed_)) >> 8) / 16777216.0f;
}
