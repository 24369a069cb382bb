#pragma once
// One rendered glyph: binary ink, as GDI draws text without font smoothing.

#include <cstdint>
#include <vector>

struct TGlyph {
  int Left = 0;                   // ink's left column relative to the pen
  int Top = 0;                    // ink's top row above the baseline
  int Width = 0;                  // ink columns
  int Rows = 0;                   // ink rows
  int Advance = 0;                // whole pixels the pen moves on
  std::vector<std::uint8_t> Ink;  // Width * Rows, row-major, 1 where the glyph is drawn

  bool InkAt(int column, int row) const {
    return Ink[static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
               static_cast<std::size_t>(column)] != 0;
  }
};
