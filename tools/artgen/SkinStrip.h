#pragma once
// The command buttons' skin strip: 60 x 80, four bands of 20 rows in visual-state order
// (normal, hot, pressed, disabled), each a bar with rounded ends and a one-pixel dark outline.
//
// Corners: each band has four corners cut as stair-steps, counted from the band's edge row
// inwards: 4, 2, 1 and 1 pixels (the pixels whose centres lie outside a circle of radius 6.5
// pixels touching both edges), 8 pixels per corner. The disabled band's bottom-right corner
// stops after three steps (4, 2, 1), so the strip has 15 x 8 + 7 = 127 see-through pixels.
// The colour image is black under them.
//
// Bodies: one colour per row, lightly dithered with an ordered pattern of three neighbouring
// shades (the same offset on all channels, so the grey band stays grey). The pressed band
// also darkens towards both ends over its outer 13 columns, which lie inside the 15 columns
// of each end cap; the columns a button repeats for its middle are plain body.

#include "ImageMask.h"

class TSkinStrip {
 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 80;
  static constexpr int kBandHeight = 20;
  static constexpr int kBands = 4;

  static TMaskedImage Make();

  // The strip's geometry, shared by the drawing and by anyone who wants to inspect it.
  static bool SeeThrough(int x, int y);
  static bool Outline(int x, int y);
  // The body colour of row y between the end caps (columns 14 to 45), before the dither moves
  // each pixel by one level either way or not at all.
  static TColor RowColor(int y);
};
