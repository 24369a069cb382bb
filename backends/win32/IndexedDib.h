#pragma once
// What a window shows on a display of 8 bits per pixel: its pixels as entries of its realised
// logical palette (TIndexedPalette's layout), drawn with SetDIBitsToDevice and DIB_PAL_COLORS.
// Each index names the logical palette's entry itself, so GDI matches no colours: a pixel
// shows exactly its entry's colour. A 24-bit blit would instead leave the nearest-colour match
// to GDI, whose lookup works with 5 bits per channel and shows a quantised picture's close
// colours as their neighbours.

#include <cstdint>
#include <vector>

#include "IndexedPalette.h"
#include "Win32Api.h"

class TDibSection;

class TIndexedDib {
 public:
  TIndexedDib(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Maps `area` of `pixels` (the window's colours) to entries of `palette`.
  void Update(const TDibSection& pixels, const TRect& area, TIndexedPalette& palette);
  // Draws `area` at the same place of `dc`, which must have the palette selected and realised.
  void Draw(HDC dc, const TRect& area) const;

 private:
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint8_t> rows_;    // bottom-up, as DIBs are without a negative height
  std::vector<std::uint8_t> header_;  // BITMAPINFOHEADER and 256 16-bit palette indices
};
