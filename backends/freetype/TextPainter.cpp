#include "TextPainter.h"

#include <algorithm>

TTextPainter::TTextPainter(TBitmap& target, const TRect& clip, TColor rgb)
    : target_(target), clip_(IntersectRect(clip, target.BoundsRect())), rgb_(rgb) {}

void TTextPainter::Paint(TSizedFace& face, std::string_view text, int x, int y, TLines lines) {
  const TCellMetrics& m = face.Metrics();
  // Windows clips glyph pixels that reach above or below the character cell.
  const long long cellTop = y;
  const long long cellBottom = cellTop + m.CellHeight();
  TRect area = clip_;
  area.Top = static_cast<int>(std::max<long long>(area.Top, cellTop));
  area.Bottom = static_cast<int>(std::min<long long>(area.Bottom, cellBottom));
  if (area.IsEmpty()) return;

  const long long baseline = cellTop + m.Ascent;
  long long pen = x;
  for (const char c : text) {
    const TGlyph& glyph = face.Glyph(static_cast<std::uint8_t>(c));
    const long long left = pen + glyph.Left;
    const long long top = baseline - glyph.Top;
    if (left < area.Right && left + glyph.Width > area.Left && top < area.Bottom &&
        top + glyph.Rows > area.Top) {
      for (int row = 0; row < glyph.Rows; ++row) {
        for (int column = 0; column < glyph.Width; ++column) {
          if (glyph.InkAt(column, row)) Plot(area, left + column, top + row);
        }
      }
    }
    pen += glyph.Advance;
  }

  if (lines.Underline) {
    FillRows(area, x, pen, baseline - m.UnderlinePosition - m.UnderlineThickness / 2,
             m.UnderlineThickness);
  }
  if (lines.Strikeout) {
    FillRows(area, x, pen, baseline - m.StrikeoutPosition - m.StrikeoutThickness / 2,
             m.StrikeoutThickness);
  }
}

void TTextPainter::Plot(const TRect& area, long long x, long long y) {
  if (x < area.Left || x >= area.Right || y < area.Top || y >= area.Bottom) return;
  const int px = static_cast<int>(x);
  const int py = static_cast<int>(y);
  if (target_.PixelFormat() != pf24bit) {
    target_.SetPixel(px, py, rgb_);
    return;
  }
  std::uint8_t* p = target_.ScanLine(py) + static_cast<std::size_t>(px) * 3;
  p[0] = static_cast<std::uint8_t>(GetBValue(rgb_));
  p[1] = static_cast<std::uint8_t>(GetGValue(rgb_));
  p[2] = static_cast<std::uint8_t>(GetRValue(rgb_));
}

void TTextPainter::FillRows(const TRect& area, long long left, long long right, long long top,
                            long long rows) {
  const long long x0 = std::max<long long>(left, area.Left);
  const long long x1 = std::min<long long>(right, area.Right);
  const long long y0 = std::max<long long>(top, area.Top);
  const long long y1 = std::min<long long>(top + rows, area.Bottom);
  for (long long py = y0; py < y1; ++py) {
    for (long long px = x0; px < x1; ++px) Plot(area, px, py);
  }
}
