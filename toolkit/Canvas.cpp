#include "Canvas.h"

#include <cstring>
#include <vector>

namespace {

void PutPixel24(std::uint8_t* row, int x, TColor rgb) {
  std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
  p[0] = static_cast<std::uint8_t>(GetBValue(rgb));
  p[1] = static_cast<std::uint8_t>(GetGValue(rgb));
  p[2] = static_cast<std::uint8_t>(GetRValue(rgb));
}

}  // namespace

TCanvas::TCanvas(TBitmap& target) : target_(&target), followsTargetSize_(true) {}

TCanvas::TCanvas(TBitmap& target, TPoint origin, const TRect& clip)
    : target_(&target), origin_(origin), clip_(clip) {}

TRect TCanvas::ClipRect() const {
  const TRect bounds = target_->BoundsRect();
  const TRect area = followsTargetSize_ ? bounds : IntersectRect(clip_, bounds);
  return area.Offset(-origin_.X, -origin_.Y);
}

TRect TCanvas::ToTarget(const TRect& rect) const {
  return IntersectRect(rect, ClipRect()).Offset(origin_.X, origin_.Y);
}

void TCanvas::Changed(const TRect& targetArea) const {
  if (onChange_ && !targetArea.IsEmpty()) onChange_(targetArea);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!ClipRect().Contains({x, y})) return clNone;
  return target_->Pixel(x + origin_.X, y + origin_.Y);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (!ClipRect().Contains({x, y})) return;
  target_->SetPixel(x + origin_.X, y + origin_.Y, color);
  Changed(Bounds(x + origin_.X, y + origin_.Y, 1, 1));
}

void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style == bsClear) return;
  const TRect area = ToTarget(rect);
  if (area.IsEmpty()) return;
  const TColor rgb = ColorToRGB(Brush.Color);
  TBitmap& bmp = *target_;
  for (int y = area.Top; y < area.Bottom; ++y) {
    if (bmp.PixelFormat() == pf24bit) {
      std::uint8_t* row = bmp.ScanLine(y);
      for (int x = area.Left; x < area.Right; ++x) PutPixel24(row, x, rgb);
    } else {
      for (int x = area.Left; x < area.Right; ++x) bmp.SetPixel(x, y, rgb);
    }
  }
  Changed(area);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  if (dest.IsEmpty() || sourceRect.IsEmpty()) return;
  const TRect area = ToTarget(dest);
  if (area.IsEmpty()) return;
  const TBitmap& src = source.Target();
  // A copy within one bitmap must read the pixels as they were before the copy began.
  const TBitmap snapshot = (&src == target_) ? src : TBitmap();
  const TBitmap& from = (&src == target_) ? snapshot : src;
  const bool sameSize = dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height();
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const long long dy = ty - origin_.Y - dest.Top;
    const long long sy = sourceRect.Top + (sameSize ? dy : dy * sourceRect.Height() / dest.Height()) +
                         source.Origin().Y;
    if (sy < 0 || sy >= from.Height()) continue;
    for (int tx = area.Left; tx < area.Right; ++tx) {
      const long long dx = tx - origin_.X - dest.Left;
      const long long sx = sourceRect.Left +
                           (sameSize ? dx : dx * sourceRect.Width() / dest.Width()) +
                           source.Origin().X;
      if (sx < 0 || sx >= from.Width()) continue;
      target_->SetPixel(tx, ty, from.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
    }
  }
  Changed(area);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  const TRect area = ToTarget(Bounds(x, y, bitmap.Width(), bitmap.Height()));
  if (area.IsEmpty()) return;
  const int sx0 = area.Left - origin_.X - x;
  const int sy0 = area.Top - origin_.Y - y;
  TBitmap& dst = *target_;
  const bool fast = bitmap.PixelFormat() == pf24bit && dst.PixelFormat() == pf24bit;
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const int sy = sy0 + (ty - area.Top);
    if (fast) {
      std::memcpy(dst.ScanLine(ty) + static_cast<std::size_t>(area.Left) * 3,
                  bitmap.ScanLine(sy) + static_cast<std::size_t>(sx0) * 3,
                  static_cast<std::size_t>(area.Width()) * 3);
      continue;
    }
    for (int tx = area.Left; tx < area.Right; ++tx)
      dst.SetPixel(tx, ty, bitmap.Pixel(sx0 + (tx - area.Left), sy));
  }
  Changed(area);
}

void TCanvas::DrawMasked(int x, int y, const TBitmap& image, const TBitmap& mask) {
  const TRect area = ToTarget(Bounds(x, y, image.Width(), image.Height()));
  if (area.IsEmpty()) return;
  const int sx0 = area.Left - origin_.X - x;
  const int sy0 = area.Top - origin_.Y - y;
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const int sy = sy0 + (ty - area.Top);
    for (int tx = area.Left; tx < area.Right; ++tx) {
      const int sx = sx0 + (tx - area.Left);
      // A mask smaller than the image leaves the uncovered part opaque.
      const TColor m = mask.Pixel(sx, sy);
      if (m != clNone && (m & 0xFFFFFF) == clWhite) continue;
      target_->SetPixel(tx, ty, image.Pixel(sx, sy));
    }
  }
  Changed(area);
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& source, const TRect& sourceRect,
                        TColor key) {
  const int w = std::min(dest.Width(), sourceRect.Width());
  const int h = std::min(dest.Height(), sourceRect.Height());
  if (w <= 0 || h <= 0) return;
  const TRect area = ToTarget(Bounds(dest.Left, dest.Top, w, h));
  if (area.IsEmpty()) return;
  const TColor keyRgb = ColorToRGB(key);
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const int sy = sourceRect.Top + (ty - origin_.Y - dest.Top);
    for (int tx = area.Left; tx < area.Right; ++tx) {
      const int sx = sourceRect.Left + (tx - origin_.X - dest.Left);
      const TColor c = source.Pixel(sx, sy);
      if (c == clNone || c == keyRgb) continue;
      target_->SetPixel(tx, ty, c);
    }
  }
  Changed(area);
}

TTextExtent TCanvas::TextExtent(std::string_view text) const {
  return ActiveFontEngine().Measure(Font, text);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const TTextExtent extent = TextExtent(text);
  if (Brush.Style != bsClear) FillRect(Bounds(x, y, extent.Width, extent.Height));
  const TRect clip = ClipRect().Offset(origin_.X, origin_.Y);
  if (clip.IsEmpty() || text.empty()) return;
  ActiveFontEngine().Draw(Font, text, *target_, x + origin_.X, y + origin_.Y, clip,
                          ColorToRGB(Font.Color));
  Changed(IntersectRect(Bounds(x + origin_.X, y + origin_.Y, extent.Width, extent.Height), clip));
}
