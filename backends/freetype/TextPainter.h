#pragma once
// Puts a run of glyphs, and the underline or strikeout, into a bitmap in one colour, touching
// only pixels inside the clip rectangle, the bitmap and the text's character cell.

#include <cstdint>
#include <string_view>

#include "Bitmap.h"
#include "SizedFace.h"
#include "Types.h"

class TTextPainter {
 public:
  struct TLines {
    bool Underline = false;
    bool Strikeout = false;
  };

  // `clip` is in target coordinates; it is further limited to the target's bounds.
  TTextPainter(TBitmap& target, const TRect& clip, TColor rgb);

  // The cell's top-left corner at (x, y); the pen moves on by each glyph's advance.
  void Paint(TSizedFace& face, std::string_view text, int x, int y, TLines lines);

 private:
  // Coordinates are wide so that no position near the int range can overflow.
  void Plot(const TRect& area, long long x, long long y);
  void FillRows(const TRect& area, long long left, long long right, long long top, long long rows);

  TBitmap& target_;
  TRect clip_;
  TColor rgb_;
};
