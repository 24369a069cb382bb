#include "Canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "PixelRows.h"
#include "TabbedLine.h"
#include "WideRect.h"

namespace {

// What a drawing operation reads from `source` while it writes to `target`: the bitmap itself,
// or, when the two are one bitmap, a copy taken before the first write, so that every read sees
// the pixels as they were.
class TReadable {
 public:
  TReadable(const TBitmap& source, const TBitmap& target)
      : copy_(&source == &target ? source : TBitmap()),
        bitmap_(&source == &target ? &copy_ : &source) {}
  TReadable(const TReadable&) = delete;
  TReadable& operator=(const TReadable&) = delete;

  const TBitmap& operator*() const { return *bitmap_; }

 private:
  const TBitmap copy_;
  const TBitmap* bitmap_;
};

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

// Rows up to this many bytes (eight pixels) are copied inline, without a call per row.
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
  const TReadable from(src, dst);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      dst.SetPixel(area.Left + x, area.Top + y, (*from).Pixel(sx0 + x, sy0 + y));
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
void CopyStretched(TBitmap& target, const TRect& area, const TBitmap& src, const TWideRect& d,
                   const TWideRect& s) {
  const TReadable readable(src, target);
  const TBitmap& from = *readable;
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
  return TWideRect::Of(clip)
      .Shift(-static_cast<long long>(origin_.X), -static_cast<long long>(origin_.Y))
      .Saturated();
}

TCanvas::TPlacement TCanvas::Place(const TWideRect& rect) const {
  const TWideRect placed = rect.Shift(origin_.X, origin_.Y);
  return {placed, placed.Intersect(TWideRect::Of(TargetClip()))};
}

TRect TCanvas::ToTarget(const TRect& rect) const {
  return Place(TWideRect::Of(rect)).Clipped.Narrow();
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
  const TPlacement placement = Place(TWideRect::Of(dest));
  const TWideRect& d = placement.Placed;
  const TWideRect s = TWideRect::Of(sourceRect).Shift(source.Origin().X, source.Origin().Y);
  if (d.IsEmpty() || s.IsEmpty()) return;
  const TBitmap& src = source.Target();
  TWideRect reach = placement.Clipped;
  // 1:1 writes only destination pixels whose source pixel exists.
  const bool oneToOne = s.Width() == d.Width() && s.Height() == d.Height();
  const long long dx = s.Left - d.Left;
  const long long dy = s.Top - d.Top;
  if (oneToOne) reach = reach.Intersect(TWideRect::Of(src.BoundsRect()).Shift(-dx, -dy));
  if (reach.IsEmpty()) return;
  const TRect area = reach.Narrow();
  const int sx0 = static_cast<int>(reach.Left + dx);
  const int sy0 = static_cast<int>(reach.Top + dy);
  const std::size_t bytes = static_cast<std::size_t>(area.Width()) * 3;
  if (oneToOne && bytes <= kShortRow && &src != target_ && src.PixelFormat() == pf24bit &&
      target_->PixelFormat() == pf24bit) {
    // Straight from the clipping to the bytes: narrow copies come many to a picture.
    pixel_rows::CopyNarrow(Pixel24(*target_, area.Left, area.Top), target_->Stride(),
                           Pixel24(src, sx0, sy0), src.Stride(), static_cast<int>(bytes),
                           area.Height());
  } else if (oneToOne) {
    CopyPixels(*target_, area, src, sx0, sy0);
  } else {
    CopyStretched(*target_, area, src, d, s);
  }
  Changed(area);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  const TPlacement p = Place(TWideRect::Sized(x, y, bitmap.Width(), bitmap.Height()));
  if (p.Clipped.IsEmpty()) return;
  const TRect area = p.Clipped.Narrow();
  CopyPixels(*target_, area, bitmap, static_cast<int>(p.Clipped.Left - p.Placed.Left),
             static_cast<int>(p.Clipped.Top - p.Placed.Top));
  Changed(area);
}

namespace {

// A masked draw after clipping: `area` of `target` takes the pixels of `image` from (sx0, sy0)
// on wherever `mask` does not mark them see-through.
struct TMaskedDraw {
  TBitmap& Target;
  TRect Area;
  const TBitmap& Image;
  const TBitmap& Mask;
  int Sx0;
  int Sy0;
  SeeThroughIndices Clear;  // of an 8-bit mask

  // A mask smaller than the image leaves the uncovered part opaque: only the first this many
  // columns of a row consult it.
  int MaskColumns() const { return std::max(0, std::min(Area.Width(), Mask.Width() - Sx0)); }
  // Whether the mask covers row `sy` of the image.
  bool MaskCovers(int sy) const { return sy < Mask.Height(); }
};

// The usual case: 24-bit image and target, an 8-bit mask with one see-through value covering
// the whole area. All rows in one call, each searched for that value a vector at a time.
bool DrawMaskedBlock(const TMaskedDraw& d) {
  if (d.Image.PixelFormat() != pf24bit || d.Target.PixelFormat() != pf24bit ||
      d.Mask.PixelFormat() != pf8bit || d.Clear.Count != 1 || d.MaskColumns() != d.Area.Width() ||
      !d.MaskCovers(d.Sy0 + d.Area.Height() - 1))
    return false;
  pixel_rows::CopyUnlessIndex(Pixel24(d.Target, d.Area.Left, d.Area.Top), d.Target.Stride(),
                              Pixel24(d.Image, d.Sx0, d.Sy0), d.Image.Stride(),
                              d.Mask.ScanLine(d.Sy0) + d.Sx0, d.Mask.Stride(), d.Area.Width(),
                              d.Area.Height(), d.Clear.Last);
  return true;
}

// 24-bit image and target, any mask: row by row, the masked columns by the mask's kind, the
// rest of a row in one copy.
void DrawMaskedRows(const TMaskedDraw& d) {
  const int w = d.Area.Width();
  const bool eightBit = d.Mask.PixelFormat() == pf8bit;
  for (int ty = d.Area.Top; ty < d.Area.Bottom; ++ty) {
    const int sy = d.Sy0 + (ty - d.Area.Top);
    const std::uint8_t* from = Pixel24(d.Image, d.Sx0, sy);
    std::uint8_t* to = Pixel24(d.Target, d.Area.Left, ty);
    // Nothing see-through in an 8-bit mask's palette: the whole row is one copy.
    const int masked = !d.MaskCovers(sy) || (eightBit && d.Clear.Count == 0) ? 0 : d.MaskColumns();
    if (masked > 0 && !eightBit) {
      pixel_rows::CopyUnlessColor(to, 0, from, 0, Pixel24(d.Mask, d.Sx0, sy), 0, masked, 1,
                                  clWhite);
    } else if (masked > 0 && d.Clear.Count == 1) {
      pixel_rows::CopyUnlessIndex(to, 0, from, 0, d.Mask.ScanLine(sy) + d.Sx0, 0, masked, 1,
                                  d.Clear.Last);
    } else if (masked > 0) {
      pixel_rows::CopyUnlessIndexIn(to, from, d.Mask.ScanLine(sy) + d.Sx0, masked, d.Clear.Table);
    }
    if (masked < w)
      std::memcpy(to + 3 * masked, from + 3 * masked, static_cast<std::size_t>(w - masked) * 3);
  }
}

// Any other formats: pixel by pixel, through the bitmaps' own colour lookups.
void DrawMaskedPixels(const TMaskedDraw& d) {
  const int w = d.Area.Width();
  const int maskColumns = d.MaskColumns();
  for (int ty = d.Area.Top; ty < d.Area.Bottom; ++ty) {
    const int sy = d.Sy0 + (ty - d.Area.Top);
    const int checked = d.MaskCovers(sy) ? maskColumns : 0;
    for (int i = 0; i < w; ++i) {
      const int sx = d.Sx0 + i;
      const bool seeThrough = i < checked && (d.Mask.PixelFormat() == pf8bit
                                                  ? d.Clear.Table[d.Mask.ScanLine(sy)[sx]]
                                                  : (d.Mask.Pixel(sx, sy) & 0xFFFFFF) == clWhite);
      if (!seeThrough) d.Target.SetPixel(d.Area.Left + i, ty, d.Image.Pixel(sx, sy));
    }
  }
}

}  // namespace

void TCanvas::DrawMasked(int x, int y, const TBitmap& image, const TBitmap& mask) {
  const TPlacement p = Place(TWideRect::Sized(x, y, image.Width(), image.Height()));
  if (p.Clipped.IsEmpty()) return;
  const TReadable readableImage(image, *target_);
  const TReadable readableMask(mask, *target_);
  const TMaskedDraw draw{*target_,
                         p.Clipped.Narrow(),
                         *readableImage,
                         *readableMask,
                         static_cast<int>(p.Clipped.Left - p.Placed.Left),
                         static_cast<int>(p.Clipped.Top - p.Placed.Top),
                         SeeThroughOf(*readableMask)};
  if (draw.Image.PixelFormat() != pf24bit || draw.Target.PixelFormat() != pf24bit)
    DrawMaskedPixels(draw);
  else if (!DrawMaskedBlock(draw))
    DrawMaskedRows(draw);
  Changed(draw.Area);
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& source, const TRect& sourceRect,
                        TColor key) {
  const TWideRect d = TWideRect::Of(dest);
  const TWideRect s = TWideRect::Of(sourceRect);
  const long long w = std::min(d.Width(), s.Width());
  const long long h = std::min(d.Height(), s.Height());
  if (w <= 0 || h <= 0) return;
  const TPlacement p = Place(TWideRect::Sized(d.Left, d.Top, w, h));
  // Source pixel of target (tx, ty) is (tx + dx, ty + dy); pixels beyond the source stay.
  const long long dx = s.Left - p.Placed.Left;
  const long long dy = s.Top - p.Placed.Top;
  const TWideRect clipped = p.Clipped.Intersect(TWideRect::Of(source.BoundsRect()).Shift(-dx, -dy));
  if (clipped.IsEmpty()) return;
  const TRect area = clipped.Narrow();
  const TReadable readable(source, *target_);
  const TBitmap& src = *readable;

  const TColor keyRgb = ColorToRGB(key);
  TBitmap& dst = *target_;
  if (src.PixelFormat() == pf24bit && dst.PixelFormat() == pf24bit) {
    const std::uint8_t* from =
        Pixel24(src, static_cast<int>(area.Left + dx), static_cast<int>(area.Top + dy));
    pixel_rows::CopyUnlessColor(Pixel24(dst, area.Left, area.Top), dst.Stride(), from, src.Stride(),
                                from, src.Stride(), area.Width(), area.Height(), keyRgb);
  } else {
    for (int ty = area.Top; ty < area.Bottom; ++ty) {
      const int sy = static_cast<int>(ty + dy);
      const int sx0 = static_cast<int>(area.Left + dx);
      for (int tx = area.Left; tx < area.Right; ++tx) {
        const TColor c = src.Pixel(sx0 + (tx - area.Left), sy);
        if (c != keyRgb) dst.SetPixel(tx, ty, c);
      }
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
  if (Brush.Style != bsClear)
    FillTarget(Place(TWideRect::Sized(x, y, extent.Width, extent.Height)).Clipped.Narrow());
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
  const TPlacement p = Place(TWideRect::Sized(x, y, extent.Width, extent.Height));
  const TWideRect& cell = p.Placed;
  const TWideRect clip = TWideRect::Of(TargetClip());
  const TRect shown = p.Clipped.Narrow();
  if (Brush.Style != bsClear) FillTarget(shown);
  if (clip.IsEmpty() || text.empty()) return;
  // Text that starts this far away cannot reach a bitmap (at most 32767 wide), overhanging
  // glyphs included; skipping it keeps the engine's int coordinates exact.
  constexpr long long kFar = INT_MAX / 2;
  if (cell.Left < -kFar || cell.Left > kFar || cell.Top < -kFar || cell.Top > kFar) return;
  ActiveFontEngine().Draw(Font, text, *target_, static_cast<int>(cell.Left),
                          static_cast<int>(cell.Top), clip.Narrow(), ColorToRGB(Font.Color));
  Changed(shown);
}
