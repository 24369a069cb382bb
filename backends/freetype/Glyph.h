#pragma once
// One rendered glyph: binary ink, as GDI draws text without font smoothing, kept as the runs
// of inked pixels of each row so that drawing it costs one step per run.

#include <vector>

// Columns Left to Right - 1 of one ink row.
struct TInkRun {
  int Row = 0;
  int Left = 0;
  int Right = 0;
};

struct TGlyph {
  int Left = 0;               // ink's left column relative to the pen
  int Top = 0;                // ink's top row above the baseline
  int Width = 0;              // ink columns
  int Rows = 0;               // ink rows
  int Advance = 0;            // whole pixels the pen moves on
  std::vector<TInkRun> Runs;  // row by row, left to right; no two touch
};
