#include "TextPainter.h"

#include <algorithm>

TTextPainter::TTextPainter(TBitmap& target, const TRect& clip, TColor rgb)
    : target_(target),
      clip_(IntersectRect(clip, target.BoundsRect())),
      rgb_(rgb),
      color_{static_cast<std::uint8_t>(GetBValue(rgb)), static_cast<std::uint8_t>(GetGValue(rgb)),
             static_cast<std::uint8_t>(GetRValue(rgb))} {}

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
      DrawGlyph(area, glyph, left, top);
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

void TTextPainter::DrawGlyph(const TRect& area, const TGlyph& glyph, long long left,
                             long long top) {
  if (glyph.Runs.empty()) return;
  const bool inside = left >= area.Left && left + glyph.Width <= area.Right && top >= area.Top &&
                      top + glyph.Rows <= area.Bottom;
  if (!inside || target_.PixelFormat() != pf24bit) {
    for (const TInkRun& run : glyph.Runs)
      FillRows(area, left + run.Left, left + run.Right, top + run.Row, 1);
    return;
  }
  // The usual case: the whole glyph lies inside, so its runs need no clipping.
  std::uint8_t* const origin =
      target_.ScanLine(static_cast<int>(top)) + static_cast<std::size_t>(left) * 3;
  const std::size_t stride = static_cast<std::size_t>(target_.Stride());
  for (const TInkRun& run : glyph.Runs) {
    std::uint8_t* p = origin + stride * static_cast<std::size_t>(run.Row) +
                      static_cast<std::size_t>(run.Left) * 3;
    for (int column = run.Left; column < run.Right; ++column, p += 3) {
      p[0] = color_[0];
      p[1] = color_[1];
      p[2] = color_[2];
    }
  }
}

void TTextPainter::FillRows(const TRect& area, long long left, long long right, long long top,
                            long long rows) {
  const long long x0 = std::max<long long>(left, area.Left);
  const long long x1 = std::min<long long>(right, area.Right);
  const long long y0 = std::max<long long>(top, area.Top);
  const long long y1 = std::min<long long>(top + rows, area.Bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const int px0 = static_cast<int>(x0);
  const int px1 = static_cast<int>(x1);
  for (int py = static_cast<int>(y0); py < y1; ++py) {
    if (target_.PixelFormat() != pf24bit) {
      for (int px = px0; px < px1; ++px) target_.SetPixel(px, py, rgb_);
      continue;
    }
    std::uint8_t* p = target_.ScanLine(py) + static_cast<std::size_t>(px0) * 3;
    for (int px = px0; px < px1; ++px, p += 3) {
      p[0] = color_[0];
      p[1] = color_[1];
      p[2] = color_[2];
    }
  }
}
