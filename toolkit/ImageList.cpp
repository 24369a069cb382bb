#include "ImageList.h"

#include <array>
#include <climits>
#include <cstring>

#include "Canvas.h"

namespace {
constexpr std::uint8_t kOpaque = 0;
constexpr std::uint8_t kSeeThrough = 1;
// The classic scheme's button highlight and shadow, the colours of a disabled image.
constexpr TColor kDisabledHighlight = clWhite;
constexpr TColor kDisabledShadow = clGray;

TBitmap BlankMask(int width, int height) {
  TBitmap mask(width, height, pf8bit);
  mask.SetPalette({clBlack, clWhite});
  for (int y = 0; y < height; ++y)
    std::memset(mask.ScanLine(y), kOpaque, static_cast<std::size_t>(width));
  return mask;
}
}  // namespace

void TImageList::SetWidth(int width) {
  Resize(width, height_);
}
void TImageList::SetHeight(int height) {
  Resize(width_, height);
}

void TImageList::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Clear();
}

int TImageList::Add(const TBitmap& image, const TBitmap& mask) {
  if (width_ <= 0 || height_ <= 0) return -1;
  const int count = image.Width() / width_;
  if (count == 0) return -1;
  const int first = Count();
  std::vector<Entry> added;
  added.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const int left = k * width_;
    Entry entry{TBitmap(width_, height_), BlankMask(width_, height_)};
    TCanvas& canvas = entry.Image.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(entry.Image.BoundsRect());
    canvas.Draw(-left, 0, image);
    MarkSeeThrough(entry.Mask, mask, left);
    added.push_back(std::move(entry));
  }
  for (Entry& entry : added) images_.push_back(std::move(entry));
  ++revision_;
  return first;
}

// Row by row on the mask's own storage: a strip is loaded once per start, and a call per pixel
// cost more than the rest of loading it.
void TImageList::MarkSeeThrough(TBitmap& to, const TBitmap& mask, int left) const {
  const int rows = std::min(height_, mask.Height());
  const int cols = std::min(width_, mask.Width() - left);
  if (rows <= 0 || cols <= 0) return;
  if (mask.PixelFormat() == pf8bit) {
    // An index beyond the palette reads as black, so only listed entries can be white.
    std::array<bool, 256> white{};
    const std::vector<TColor>& palette = mask.Palette();
    for (std::size_t i = 0; i < palette.size() && i < white.size(); ++i)
      white[i] = (palette[i] & 0xFFFFFF) == clWhite;
    for (int y = 0; y < rows; ++y) {
      const std::uint8_t* from = mask.ScanLine(y) + left;
      std::uint8_t* row = to.ScanLine(y);
      for (int x = 0; x < cols; ++x)
        if (white[from[x]]) row[x] = kSeeThrough;
    }
    return;
  }
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* from = mask.ScanLine(y) + static_cast<std::size_t>(left) * 3;
    std::uint8_t* row = to.ScanLine(y);
    for (int x = 0; x < cols; ++x, from += 3)
      if ((from[0] & from[1] & from[2]) == 0xFF) row[x] = kSeeThrough;
  }
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const Entry& entry = images_[static_cast<std::size_t>(index)];
  if (!enabled) {
    DrawDisabled(canvas, x, y, entry);
    return;
  }
  if (!masked_) {
    canvas.Draw(x, y, entry.Image);
    return;
  }
  if (bkColor_ != clNone) {
    const TBrush saved = canvas.Brush;
    canvas.Brush = TBrush{bkColor_, bsSolid};
    // Saturated so that a position near the int limits cannot overflow the rectangle.
    canvas.FillRect(Rect(x, y, Saturate(static_cast<long long>(x) + width_),
                         Saturate(static_cast<long long>(y) + height_)));
    canvas.Brush = saved;
  }
  canvas.DrawMasked(x, y, entry.Image, entry.Mask);
}

void TImageList::DrawTransparent(TCanvas& canvas, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const Entry& entry = images_[static_cast<std::size_t>(index)];
  canvas.DrawMasked(x, y, entry.Image, entry.Mask);
}

void TImageList::DrawDisabled(TCanvas& canvas, int x, int y, const Entry& entry) const {
  // Ink: the pixels drawn opaque that are not white.
  TBitmap ink = BlankMask(width_, height_);
  for (int py = 0; py < height_; ++py)
    for (int px = 0; px < width_; ++px) {
      const bool clear = masked_ && entry.Mask.ScanLine(py)[px] == kSeeThrough;
      if (clear || entry.Image.Pixel(px, py) == clWhite) ink.ScanLine(py)[px] = kSeeThrough;
    }
  TBitmap solid(width_, height_);
  TCanvas& paint = solid.Canvas();
  paint.Brush.Color = kDisabledHighlight;
  paint.FillRect(solid.BoundsRect());
  // x + 1 cannot overflow: the canvas clips an image at INT_MAX away entirely.
  if (x < INT_MAX && y < INT_MAX) canvas.DrawMasked(x + 1, y + 1, solid, ink);
  paint.Brush.Color = kDisabledShadow;
  paint.FillRect(solid.BoundsRect());
  canvas.DrawMasked(x, y, solid, ink);
}
