#pragma once
// An in-memory raster. 24-bit pixels are stored B, G, R per pixel, rows top-down, each row
// padded to four bytes, so a Windows DIB can share the layout. 8-bit pixels are palette indices.

#include <cstdint>
#include <memory>
#include <vector>

#include "Types.h"

class TCanvas;

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = pf24bit);
  ~TBitmap();
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  TBitmap(TBitmap&&) noexcept;
  TBitmap& operator=(TBitmap&&) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TPixelFormat PixelFormat() const { return format_; }
  int BytesPerPixel() const { return format_ == pf8bit ? 1 : 3; }
  int Stride() const { return stride_; }
  TRect BoundsRect() const { return {0, 0, width_, height_}; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Resizing keeps the overlapping top-left content; new pixels are white.
  // Negative sizes count as zero.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(int width, int height);
  // Converts the pixels; 24 -> 8 maps each pixel to the nearest palette entry.
  void SetPixelFormat(TPixelFormat format);

  // Raw row access for the raster loops; `y` must lie inside the bitmap.
  std::uint8_t* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* ScanLine(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }

  // The colour at (x, y) as $00BBGGRR; clNone outside the bitmap.
  TColor Pixel(int x, int y) const;
  // Ignored outside the bitmap. On an 8-bit bitmap the nearest palette entry is stored.
  void SetPixel(int x, int y, TColor color);

  const std::vector<TColor>& Palette() const { return palette_; }
  void SetPalette(std::vector<TColor> palette) { palette_ = std::move(palette); }

  // The canvas on the whole bitmap, created on first use.
  TCanvas& Canvas();

 private:
  void Reallocate(int width, int height, TPixelFormat format);
  void MakeEmpty() noexcept;
  int NearestPaletteIndex(TColor color) const;

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  TPixelFormat format_ = pf24bit;
  std::vector<std::uint8_t> pixels_;
  std::vector<TColor> palette_;
  std::unique_ptr<TCanvas> canvas_;
};
