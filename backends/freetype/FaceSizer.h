#pragma once
// Sets a face to the size a font's Height asks for and works out the character cell the way
// Windows does, so that text heights (and everything laid out from them) agree.

#include <ft2build.h>
#include FT_FREETYPE_H

#include "CellMetrics.h"

class TFaceSizer {
 public:
  // Larger requests are cut to this many pixels; nothing on a screen needs more.
  static constexpr int MaxPixels = 1000;
  // Height 0 asks for GDI's default size: a cell this tall.
  static constexpr int DefaultCellHeight = 16;

  // `height` < 0: an em of -height pixels; > 0: a cell of height pixels; 0: the default.
  // Throws Exception when FreeType refuses every size of the face.
  static TCellMetrics Apply(FT_Face face, int height);
  // The average character width Windows reports for the face at the size Apply set: a bitmap
  // font's own figure, else OS/2 xAvgCharWidth scaled to the em and rounded. 0 when the face
  // gives none.
  static int AverageCharWidth(FT_Face face);

 private:
  static TCellMetrics ApplyOutline(FT_Face face, int height);
  static TCellMetrics ApplyStrike(FT_Face face, int height);
};
