#pragma once
// The product's emblem: a gold ring crossed by an eight-pointed compass star, bevelled and lit
// from the upper left, inside a thin dark rim that keeps it readable on light and dark ground.
// One vector design serves both the 32 x 32 icon and the picture.

#include <vector>

#include "FloatImage.h"

struct TEmblemSample {
  bool Inside = false;  // part of the emblem, dark rim included
  TRgb Color;
};

class TEmblem {
 public:
  // (x, y) in emblem units: centre at the origin, y pointing down, the rim's outer edge at
  // radius 1 (the star's long points touch it).
  TEmblemSample Sample(double x, double y) const;

  // The emblem at `size` x `size` pixels: the mean colour of the covered sub-samples and the
  // covered fraction (0..1) of each pixel, from `grid` x `grid` sub-samples per pixel.
  struct TRendering {
    TFloatImage Color;
    std::vector<float> Coverage;  // row-major, size * size
  };
  TRendering Render(int size, int grid) const;

 private:
  TRgb Star(double x, double y, double r) const;
  TRgb Ring(double x, double y, double r) const;
};
