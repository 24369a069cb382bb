#pragma once
// The 4 x 4 ordered-dither matrix, shared by the picture and the skin strip so that both
// stay reproducible to the byte.

class TDither {
 public:
  // Matrix entry at (x, y): 0..15, each value once per 4 x 4 tile.
  static int Level(int x, int y);
  // Centred threshold in (-0.5, 0.5): averages to zero over a tile.
  static float Offset(int x, int y) {
    return (static_cast<float>(Level(x, y)) + 0.5f) / 16.0f - 0.5f;
  }
};
