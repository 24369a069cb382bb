#pragma once
// A 24-bit top-down DIB section selected into its own memory device context. Its rows have the
// layout of a TBitmap's (B, G, R per pixel, each row padded to four bytes), so pixels move
// between the two row by row, and GDI can draw into it or blit from it.

#include <cstdint>

#include "GdiHandles.h"
#include "Win32Api.h"

class TDibSection {
 public:
  // Throws Exception when Windows refuses the bitmap. The pixels start black.
  TDibSection(int width, int height);
  ~TDibSection();
  TDibSection(const TDibSection&) = delete;
  TDibSection& operator=(const TDibSection&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  HDC Dc() const { return dc_.get(); }
  // Call GdiFlush() before touching pixels that GDI has drawn.
  std::uint8_t* ScanLine(int y) { return bits_ + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* ScanLine(int y) const {
    return bits_ + static_cast<std::size_t>(y) * stride_;
  }

 private:
  int width_;
  int height_;
  int stride_;
  MemoryDcPtr dc_;
  GdiObjectPtr<HBITMAP> bitmap_;
  std::uint8_t* bits_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};
