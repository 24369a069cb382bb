#include "Bitmap.h"

#include <climits>
#include <cstring>

#include "Canvas.h"
#include "Exceptions.h"

namespace {
int RowStride(int width, TPixelFormat format) {
  const long long bytes = static_cast<long long>(width) * (format == pf8bit ? 1 : 3);
  return static_cast<int>((bytes + 3) & ~3LL);
}
}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) {
  Reallocate(width, height, format);
}

TBitmap::~TBitmap() = default;

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_),
      height_(other.height_),
      stride_(other.stride_),
      format_(other.format_),
      pixels_(other.pixels_),
      palette_(other.palette_) {}

// A bitmap's canvas always draws on that bitmap: assignments take the pixels, never the
// canvas, so references to this bitmap's canvas stay valid and keep drawing here.
TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    stride_ = other.stride_;
    format_ = other.format_;
    pixels_ = other.pixels_;
    palette_ = other.palette_;
  }
  return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      stride_(other.stride_),
      format_(other.format_),
      pixels_(std::move(other.pixels_)),
      palette_(std::move(other.palette_)) {
  other.MakeEmpty();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    stride_ = other.stride_;
    format_ = other.format_;
    pixels_ = std::move(other.pixels_);
    palette_ = std::move(other.palette_);
    other.MakeEmpty();
  }
  return *this;
}

// A moved-from bitmap must not claim pixels it no longer owns.
void TBitmap::MakeEmpty() noexcept {
  width_ = 0;
  height_ = 0;
  stride_ = 0;
  pixels_.clear();
  palette_.clear();
}

void TBitmap::Reallocate(int width, int height, TPixelFormat format) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (format == pfDevice) format = pf24bit;
  // 32767 matches the largest DIB GDI handles comfortably and keeps every size product in int.
  if (width > 32767 || height > 32767) throw Exception("Bitmap zu gro\337");
  const int stride = RowStride(width, format);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height, 0xFF);
  const int keepW = std::min(width, width_);
  const int keepH = std::min(height, height_);
  // A zero width leaves no row storage at all: nothing to keep, and no null pointer for memcpy.
  const bool keeps = format == format_ && keepW > 0;
  if (keeps) {
    for (int y = 0; y < keepH; ++y)
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * stride, ScanLine(y),
                  static_cast<std::size_t>(keepW) * BytesPerPixel());
  }
  if (format == pf8bit && format_ != pf8bit && palette_.empty()) palette_ = {clBlack, clWhite};
  width_ = width;
  height_ = height;
  stride_ = stride;
  format_ = format;
  pixels_ = std::move(pixels);
  if (format == pf8bit) {
    // White is the fresh colour in both formats.
    const std::uint8_t white = static_cast<std::uint8_t>(NearestPaletteIndex(clWhite));
    for (int y = 0; y < height_; ++y) {
      const int kept = keeps && y < keepH ? keepW : 0;
      if (kept < width_)
        std::memset(ScanLine(y) + kept, white, static_cast<std::size_t>(width_ - kept));
    }
  }
}

void TBitmap::SetWidth(int width) {
  SetSize(width, height_);
}
void TBitmap::SetHeight(int height) {
  SetSize(width_, height);
}

void TBitmap::SetSize(int width, int height) {
  if (std::max(width, 0) == width_ && std::max(height, 0) == height_) return;
  Reallocate(width, height, format_);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pfDevice) format = pf24bit;
  if (format == format_) return;
  TBitmap converted;
  converted.palette_ = palette_;
  converted.format_ = format;
  converted.Reallocate(width_, height_, format);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) converted.SetPixel(x, y, Pixel(x, y));
  *this = std::move(converted);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
  const std::uint8_t* p = ScanLine(y);
  if (format_ == pf8bit) {
    const std::size_t index = p[x];
    return index < palette_.size() ? palette_[index] : clBlack;
  }
  p += static_cast<std::size_t>(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  color = ColorToRGB(color);
  std::uint8_t* p = ScanLine(y);
  if (format_ == pf8bit) {
    p[x] = static_cast<std::uint8_t>(NearestPaletteIndex(color));
    return;
  }
  p += static_cast<std::size_t>(x) * 3;
  p[0] = static_cast<std::uint8_t>(GetBValue(color));
  p[1] = static_cast<std::uint8_t>(GetGValue(color));
  p[2] = static_cast<std::uint8_t>(GetRValue(color));
}

int TBitmap::NearestPaletteIndex(TColor color) const {
  int best = 0;
  long bestDistance = LONG_MAX;
  for (std::size_t i = 0; i < palette_.size() && i < 256; ++i) {
    const long dr = GetRValue(palette_[i]) - GetRValue(color);
    const long dg = GetGValue(palette_[i]) - GetGValue(color);
    const long db = GetBValue(palette_[i]) - GetBValue(color);
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}
