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
  // The glyph's ink with its top-left corner at (left, top), clipped to `area`.
  void DrawGlyph(const TRect& area, const TGlyph& glyph, long long left, long long top);
  // Columns left to right - 1 of `rows` rows from `top` on, as far as they lie inside `area`.
  // Coordinates are wide so that no position near the int range can overflow.
  void FillRows(const TRect& area, long long left, long long right, long long top, long long rows);

  TBitmap& target_;
  TRect clip_;
  TColor rgb_;
  std::uint8_t color_[3];  // rgb_ as a 24-bit pixel stores it: B, G, R
};
