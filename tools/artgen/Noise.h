#pragma once
// Reproducible value noise: a hash of the lattice point and the seed, smoothly interpolated.
// No random generator state, so the same call gives the same value on every build.

#include <cstdint>

class TNoise {
 public:
  explicit TNoise(std::uint32_t seed) : seed_(seed) {}

  // Smooth noise in [0, 1].
  float Value(float x, float y) const;
  // Sum of `octaves` layers, each of double frequency and half weight, normalised to [0, 1].
  float Fractal(float x, float y, int octaves) const;
  // A hashed number in [0, 1) for an integer key: scatters objects reproducibly.
  float Scatter(std::uint32_t key) const;

 private:
  float Lattice(int x, int y) const;

  std::uint32_t seed_;
};
