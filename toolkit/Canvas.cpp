#include "Canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "PixelRows.h"
#include "TabbedLine.h"

namespace {

// A rectangle in 64 bits: any int coordinate plus any int origin or size stays exact, so
// clipping never sees a wrapped-around value.
struct Box {
  long long Left = 0;
  long long Top = 0;
  long long Right = 0;
  long long Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  long long Width() const { return Right - Left; }
  long long Height() const { return Bottom - Top; }
  Box Shift(long long dx, long long dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
};

Box Widen(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

Box Intersect(const Box& a, const Box& b) {
  const Box r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? Box{} : r;
}

// Only for boxes already clipped to a bitmap, whose coordinates fit an int.
TRect Narrow(const Box& b) {
  return {static_cast<int>(b.Left), static_cast<int>(b.Top), static_cast<int>(b.Right),
          static_cast<int>(b.Bottom)};
}

int Saturate(long long v) {
  return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX));
}

std::uint8_t* Pixel24(TBitmap& bmp, int x, int y) {
  return bmp.ScanLine(y) + static_cast<std::size_t>(x) * 3;
}
const std::uint8_t* Pixel24(const TBitmap& bmp, int x, int y) {
  return bmp.ScanLine(y) + static_cast<std::size_t>(x) * 3;
}

// Which palette entries of a mask mean see-through (exactly white).
struct SeeThroughIndices {
  std::array<bool, 256> Table{};
  int Count = 0;          // how many indices are see-through
  std::uint8_t Last = 0;  // the highest of them; the only one when Count is 1
};

SeeThroughIndices SeeThroughOf(const TBitmap& mask) {
  SeeThroughIndices clear;
  const std::vector<TColor>& palette = mask.Palette();
  for (std::size_t i = 0; i < palette.size() && i < clear.Table.size(); ++i) {
    if ((palette[i] & 0xFFFFFF) != clWhite) continue;
    clear.Table[i] = true;
    ++clear.Count;
    clear.Last = static_cast<std::uint8_t>(i);
  }
  return clear;
}

// Rows up to this many bytes are copied in place rather than through memmove.
constexpr std::size_t kShortRow = 24;

// CopyPixels between bitmaps of different formats, or 8-bit ones: palette lookups per pixel.
void CopyConvertedPixels(TBitmap& dst, const TRect& area, const TBitmap& src, int sx0, int sy0) {
  const int w = area.Width();
  const int h = area.Height();
  if (dst.PixelFormat() == pf24bit && src.PixelFormat() == pf8bit) {
    // A palette picture on a 24-bit surface (the window's back buffer on an 8-bit display).
    // Indices beyond the palette read as black, as TBitmap::Pixel reads them.
    std::array<std::array<std::uint8_t, 3>, 256> bgr{};
    const std::vector<TColor>& palette = src.Palette();
    for (std::size_t i = 0; i < palette.size() && i < bgr.size(); ++i)
      bgr[i] = {static_cast<std::uint8_t>(GetBValue(palette[i])),
                static_cast<std::uint8_t>(GetGValue(palette[i])),
                static_cast<std::uint8_t>(GetRValue(palette[i]))};
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* from = src.ScanLine(sy0 + y) + sx0;
      std::uint8_t* to = Pixel24(dst, area.Left, area.Top + y);
      for (int x = 0; x < w; ++x) std::memcpy(to + 3 * x, bgr[from[x]].data(), 3);
    }
    return;
  }
  const TBitmap snapshot = &dst == &src ? src : TBitmap();
  const TBitmap& from = &dst == &src ? snapshot : src;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      dst.SetPixel(area.Left + x, area.Top + y, from.Pixel(sx0 + x, sy0 + y));
}

// Copies `area` of `dst` from `src`, whose pixel (sx0, sy0) lands on the area's top-left
// corner; the source rectangle lies inside `src`. The same bitmap on both sides behaves as
// if the source were read completely before the first write.
void CopyPixels(TBitmap& dst, const TRect& area, const TBitmap& src, int sx0, int sy0) {
  if (dst.PixelFormat() != pf24bit || src.PixelFormat() != pf24bit) {
    CopyConvertedPixels(dst, area, src, sx0, sy0);
    return;
  }
  const int h = area.Height();
  const std::size_t bytes = static_cast<std::size_t>(area.Width()) * 3;
  if (&dst != &src && bytes <= kShortRow) {
    // A column or two (the skinned button's middle): a call per row would cost more than
    // the copy.
    pixel_rows::CopyNarrow(Pixel24(dst, area.Left, area.Top), dst.Stride(), Pixel24(src, sx0, sy0),
                           src.Stride(), static_cast<int>(bytes), h);
    return;
  }
  // Rows move bottom-up when the source lies above the destination in the same bitmap;
  // memmove takes care of overlap within a row.
  const bool upward = &dst == &src && sy0 < area.Top;
  for (int i = 0; i < h; ++i) {
    const int row = upward ? h - 1 - i : i;
    std::memmove(Pixel24(dst, area.Left, area.Top + row), Pixel24(src, sx0, sy0 + row), bytes);
  }
}

// Stretches source box `s` onto destination box `d` by nearest pixel, writing only `area`
// (inside `d` and the target): destination offset o maps to source offset o * sw / dw.
// Offsets and sizes are below 2^32, so the product fits an unsigned 64-bit value.
void CopyStretched(TBitmap& target, const TRect& area, const TBitmap& src, const Box& d,
                   const Box& s) {
  const TBitmap snapshot = &src == &target ? src : TBitmap();
  const TBitmap& from = &src == &target ? snapshot : src;
  const auto map = [](long long offset, long long sw, long long dw, long long start) {
    return start + static_cast<long long>(static_cast<unsigned long long>(offset) *
                                          static_cast<unsigned long long>(sw) /
                                          static_cast<unsigned long long>(dw));
  };
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const long long sy = map(ty - d.Top, s.Height(), d.Height(), s.Top);
    if (sy < 0 || sy >= from.Height()) continue;
    for (int tx = area.Left; tx < area.Right; ++tx) {
      const long long sx = map(tx - d.Left, s.Width(), d.Width(), s.Left);
      if (sx < 0 || sx >= from.Width()) continue;
      target.SetPixel(tx, ty, from.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
    }
  }
}

}  // namespace

TCanvas::TCanvas(TBitmap& target) : target_(&target), followsTargetSize_(true) {}

TCanvas::TCanvas(TBitmap& target, TPoint origin, const TRect& clip)
    : target_(&target), origin_(origin), clip_(clip) {}

TRect TCanvas::TargetClip() const {
  const TRect bounds = target_->BoundsRect();
  return followsTargetSize_ ? bounds : IntersectRect(clip_, bounds);
}

TRect TCanvas::ClipRect() const {
  const TRect clip = TargetClip();
  if (clip.IsEmpty()) return {};
  const Box area =
      Widen(clip).Shift(-static_cast<long long>(origin_.X), -static_cast<long long>(origin_.Y));
  return {Saturate(area.Left), Saturate(area.Top), Saturate(area.Right), Saturate(area.Bottom)};
}

TRect TCanvas::ToTarget(const TRect& rect) const {
  const Box area = Intersect(Widen(rect).Shift(origin_.X, origin_.Y), Widen(TargetClip()));
  return Narrow(area);
}

void TCanvas::Changed(const TRect& targetArea) const {
  if (onChange_ && !targetArea.IsEmpty()) onChange_(targetArea);
}

TColor TCanvas::Pixel(int x, int y) const {
  const long long tx = static_cast<long long>(x) + origin_.X;
  const long long ty = static_cast<long long>(y) + origin_.Y;
  const TRect clip = TargetClip();
  if (tx < clip.Left || tx >= clip.Right || ty < clip.Top || ty >= clip.Bottom) return clNone;
  return target_->Pixel(static_cast<int>(tx), static_cast<int>(ty));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  const long long tx = static_cast<long long>(x) + origin_.X;
  const long long ty = static_cast<long long>(y) + origin_.Y;
  const TRect clip = TargetClip();
  if (tx < clip.Left || tx >= clip.Right || ty < clip.Top || ty >= clip.Bottom) return;
  target_->SetPixel(static_cast<int>(tx), static_cast<int>(ty), color);
  Changed(Bounds(static_cast<int>(tx), static_cast<int>(ty), 1, 1));
}

void TCanvas::FillRect(const TRect& rect) {
  FillTarget(ToTarget(rect));
}

void TCanvas::FillTarget(const TRect& area) {
  if (Brush.Style == bsClear || area.IsEmpty()) return;
  const TColor rgb = ColorToRGB(Brush.Color);
  TBitmap& bmp = *target_;
  if (bmp.PixelFormat() == pf24bit) {
    const std::size_t bytes = static_cast<std::size_t>(area.Width()) * 3;
    std::uint8_t* first = Pixel24(bmp, area.Left, area.Top);
    pixel_rows::Fill(first, area.Width(), rgb);
    for (int y = area.Top + 1; y < area.Bottom; ++y)
      std::memcpy(Pixel24(bmp, area.Left, y), first, bytes);
  } else {
    bmp.SetPixel(area.Left, area.Top, rgb);
    const std::uint8_t index = bmp.ScanLine(area.Top)[area.Left];
    for (int y = area.Top; y < area.Bottom; ++y)
      std::memset(bmp.ScanLine(y) + area.Left, index, static_cast<std::size_t>(area.Width()));
  }
  Changed(area);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  // Plain scalars in 64 bits: any sum of int coordinates, sizes and origins stays exact, and
  // the skinned button's many small copies per paint need no rectangles in memory.
  const long long left = static_cast<long long>(dest.Left) + origin_.X;
  const long long top = static_cast<long long>(dest.Top) + origin_.Y;
  const long long right = static_cast<long long>(dest.Right) + origin_.X;
  const long long bottom = static_cast<long long>(dest.Bottom) + origin_.Y;
  const long long sourceLeft = static_cast<long long>(sourceRect.Left) + source.Origin().X;
  const long long sourceTop = static_cast<long long>(sourceRect.Top) + source.Origin().Y;
  const long long sourceWidth = static_cast<long long>(sourceRect.Right) - sourceRect.Left;
  const long long sourceHeight = static_cast<long long>(sourceRect.Bottom) - sourceRect.Top;
  if (right <= left || bottom <= top || sourceWidth <= 0 || sourceHeight <= 0) return;
  const TBitmap& src = source.Target();
  const TRect clip = TargetClip();
  long long x0 = std::max<long long>(left, clip.Left);
  long long y0 = std::max<long long>(top, clip.Top);
  long long x1 = std::min<long long>(right, clip.Right);
  long long y1 = std::min<long long>(bottom, clip.Bottom);
  // 1:1 writes only destination pixels whose source pixel exists.
  const bool oneToOne = sourceWidth == right - left && sourceHeight == bottom - top;
  const long long dx = sourceLeft - left;
  const long long dy = sourceTop - top;
  if (oneToOne) {
    x0 = std::max(x0, -dx);
    y0 = std::max(y0, -dy);
    x1 = std::min(x1, src.Width() - dx);
    y1 = std::min(y1, src.Height() - dy);
  }
  if (x1 <= x0 || y1 <= y0) return;
  const TRect area{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                   static_cast<int>(y1)};
  const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 3;
  if (oneToOne && bytes <= kShortRow && &src != target_ && src.PixelFormat() == pf24bit &&
      target_->PixelFormat() == pf24bit) {
    // A column or two (the skinned button's middle, 121 times a paint): straight to the bytes.
    pixel_rows::CopyNarrow(Pixel24(*target_, area.Left, area.Top), target_->Stride(),
                           Pixel24(src, static_cast<int>(x0 + dx), static_cast<int>(y0 + dy)),
                           src.Stride(), static_cast<int>(bytes), area.Height());
  } else if (oneToOne) {
    CopyPixels(*target_, area, src, static_cast<int>(x0 + dx), static_cast<int>(y0 + dy));
  } else {
    CopyStretched(*target_, area, src, Box{left, top, right, bottom},
                  Box{sourceLeft, sourceTop, sourceLeft + sourceWidth, sourceTop + sourceHeight});
  }
  Changed(area);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  const Box placed = Box{x, y, static_cast<long long>(x) + bitmap.Width(),
                         static_cast<long long>(y) + bitmap.Height()}
                         .Shift(origin_.X, origin_.Y);
  const Box area = Intersect(placed, Widen(TargetClip()));
  if (area.IsEmpty()) return;
  const TRect a = Narrow(area);
  CopyPixels(*target_, a, bitmap, static_cast<int>(area.Left - placed.Left),
             static_cast<int>(area.Top - placed.Top));
  Changed(a);
}

void TCanvas::DrawMasked(int x, int y, const TBitmap& image, const TBitmap& mask) {
  const Box placed = Box{x, y, static_cast<long long>(x) + image.Width(),
                         static_cast<long long>(y) + image.Height()}
                         .Shift(origin_.X, origin_.Y);
  const Box clipped = Intersect(placed, Widen(TargetClip()));
  if (clipped.IsEmpty()) return;
  const TRect area = Narrow(clipped);
  // Drawing a bitmap through itself must read the pixels as they were.
  const bool aliased = &image == target_ || &mask == target_;
  const TBitmap imageCopy = aliased ? image : TBitmap();
  const TBitmap maskCopy = aliased ? mask : TBitmap();
  const TBitmap& img = aliased ? imageCopy : image;
  const TBitmap& msk = aliased ? maskCopy : mask;

  const int sx0 = static_cast<int>(clipped.Left - placed.Left);
  const int sy0 = static_cast<int>(clipped.Top - placed.Top);
  const int w = area.Width();
  // A mask smaller than the image leaves the uncovered part opaque: only the first
  // `maskCols` columns of each row, and only rows inside the mask, consult it.
  const int maskCols = std::max(0, std::min(w, msk.Width() - sx0));
  // The usual 8-bit mask has one see-through value; rows are then searched for it a vector
  // at a time.
  const SeeThroughIndices clear = SeeThroughOf(msk);
  TBitmap& dst = *target_;
  const bool fast = img.PixelFormat() == pf24bit && dst.PixelFormat() == pf24bit;
  if (fast && msk.PixelFormat() == pf8bit && clear.Count == 1 && maskCols == w &&
      sy0 + area.Height() <= msk.Height()) {
    pixel_rows::CopyUnlessIndex(Pixel24(dst, area.Left, area.Top), dst.Stride(),
                                Pixel24(img, sx0, sy0), img.Stride(), msk.ScanLine(sy0) + sx0,
                                msk.Stride(), w, area.Height(), clear.Last);
    Changed(area);
    return;
  }
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const int sy = sy0 + (ty - area.Top);
    const int checked = sy < msk.Height() ? maskCols : 0;
    if (fast) {
      const std::uint8_t* from = Pixel24(img, sx0, sy);
      std::uint8_t* to = Pixel24(dst, area.Left, ty);
      // Nothing see-through in an 8-bit mask's palette: the whole row is one copy below.
      const int masked = msk.PixelFormat() == pf8bit && clear.Count == 0 ? 0 : checked;
      if (masked > 0 && msk.PixelFormat() != pf8bit) {
        pixel_rows::CopyUnlessColor(to, 0, from, 0, Pixel24(msk, sx0, sy), 0, masked, 1, clWhite);
      } else if (masked > 0 && clear.Count == 1) {
        pixel_rows::CopyUnlessIndex(to, 0, from, 0, msk.ScanLine(sy) + sx0, 0, masked, 1,
                                    clear.Last);
      } else if (masked > 0) {
        pixel_rows::CopyUnlessIndexIn(to, from, msk.ScanLine(sy) + sx0, masked, clear.Table);
      }
      if (masked < w)
        std::memcpy(to + 3 * masked, from + 3 * masked, static_cast<std::size_t>(w - masked) * 3);
      continue;
    }
    for (int i = 0; i < w; ++i) {
      const int sx = sx0 + i;
      const bool seeThrough =
          i < checked && (msk.PixelFormat() == pf8bit ? clear.Table[msk.ScanLine(sy)[sx]]
                                                      : (msk.Pixel(sx, sy) & 0xFFFFFF) == clWhite);
      if (!seeThrough) dst.SetPixel(area.Left + i, ty, img.Pixel(sx, sy));
    }
  }
  Changed(area);
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& source, const TRect& sourceRect,
                        TColor key) {
  const Box d = Widen(dest);
  const Box s = Widen(sourceRect);
  const long long w = std::min(d.Width(), s.Width());
  const long long h = std::min(d.Height(), s.Height());
  if (w <= 0 || h <= 0) return;
  const Box placed = Box{d.Left, d.Top, d.Left + w, d.Top + h}.Shift(origin_.X, origin_.Y);
  // Source pixel of target (tx, ty) is (tx + dx, ty + dy); pixels beyond the source stay.
  const long long dx = s.Left - placed.Left;
  const long long dy = s.Top - placed.Top;
  const Box clipped =
      Intersect(Intersect(placed, Widen(TargetClip())), Widen(source.BoundsRect()).Shift(-dx, -dy));
  if (clipped.IsEmpty()) return;
  const TRect area = Narrow(clipped);
  const TBitmap snapshot = &source == target_ ? source : TBitmap();
  const TBitmap& src = &source == target_ ? snapshot : source;

  const TColor keyRgb = ColorToRGB(key);
  TBitmap& dst = *target_;
  const bool fast = src.PixelFormat() == pf24bit && dst.PixelFormat() == pf24bit;
  if (fast) {
    const std::uint8_t* from =
        Pixel24(src, static_cast<int>(area.Left + dx), static_cast<int>(area.Top + dy));
    pixel_rows::CopyUnlessColor(Pixel24(dst, area.Left, area.Top), dst.Stride(), from, src.Stride(),
                                from, src.Stride(), area.Width(), area.Height(), keyRgb);
    Changed(area);
    return;
  }
  for (int ty = area.Top; ty < area.Bottom; ++ty) {
    const int sy = static_cast<int>(ty + dy);
    const int sx0 = static_cast<int>(area.Left + dx);
    for (int tx = area.Left; tx < area.Right; ++tx) {
      const TColor c = src.Pixel(sx0 + (tx - area.Left), sy);
      if (c != keyRgb) dst.SetPixel(tx, ty, c);
    }
  }
  Changed(area);
}

void TCanvas::TabbedTextOut(int x, int y, std::string_view text) {
  if (text.find('\t') == std::string_view::npos) {
    TextOut(x, y, text);
    return;
  }
  const TTabbedLine line(ActiveFontEngine(), Font, text);
  const TTextExtent extent = line.Extent();
  if (Brush.Style != bsClear) {
    const Box cell = Box{x, y, static_cast<long long>(x) + extent.Width,
                         static_cast<long long>(y) + extent.Height}
                         .Shift(origin_.X, origin_.Y);
    FillTarget(Narrow(Intersect(cell, Widen(TargetClip()))));
  }
  const TBrush brush = Brush;
  Brush.Style = bsClear;
  try {
    for (const TTabbedLine::TRun& run : line.Runs()) {
      const long long left = x + run.Left;
      if (left > INT_MAX) break;  // no later run can reach a bitmap either
      TextOut(static_cast<int>(left), y, run.Text);
    }
  } catch (...) {
    Brush = brush;
    throw;
  }
  Brush = brush;
}

TTextExtent TCanvas::TextExtent(std::string_view text) const {
  return ActiveFontEngine().Measure(Font, text);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const TTextExtent extent = TextExtent(text);
  const Box cell =
      Box{x, y, static_cast<long long>(x) + extent.Width, static_cast<long long>(y) + extent.Height}
          .Shift(origin_.X, origin_.Y);
  const Box clip = Widen(TargetClip());
  if (Brush.Style != bsClear) FillTarget(Narrow(Intersect(cell, clip)));
  if (clip.IsEmpty() || text.empty()) return;
  // Text that starts this far away cannot reach a bitmap (at most 32767 wide), overhanging
  // glyphs included; skipping it keeps the engine's int coordinates exact.
  constexpr long long kFar = INT_MAX / 2;
  if (cell.Left < -kFar || cell.Left > kFar || cell.Top < -kFar || cell.Top > kFar) return;
  ActiveFontEngine().Draw(Font, text, *target_, static_cast<int>(cell.Left),
                          static_cast<int>(cell.Top), Narrow(clip), ColorToRGB(Font.Color));
  Changed(Narrow(Intersect(cell, clip)));
}
