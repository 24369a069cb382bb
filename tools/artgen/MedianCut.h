#pragma once
// Palette reduction by median cut: the colour box with the widest spread is split at its
// median until there are enough boxes; each box gives its mean colour. Ties break on the
// colour value, so the palette is the same on every run.

#include <vector>

#include "Types.h"

class TMedianCut {
 public:
  // At most `maxColors` colours representing `colors` (RGB values, repeats weigh more).
  static std::vector<TColor> Palette(const std::vector<TColor>& colors, int maxColors);
  // Index of the palette entry nearest to `color` (squared RGB distance, lowest index on ties).
  static int Nearest(const std::vector<TColor>& palette, TColor color);
};
