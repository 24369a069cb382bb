#include "IndexedDib.h"

#include <algorithm>

#include "DibSection.h"

TIndexedDib::TIndexedDib(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      stride_((width_ + 3) & ~3),
      rows_(static_cast<std::size_t>(stride_) * height_),
      header_(sizeof(BITMAPINFOHEADER) + TIndexedPalette::kSize * sizeof(WORD)) {
  auto* info = reinterpret_cast<BITMAPINFOHEADER*>(header_.data());
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = width_;
  info->biHeight = height_;
  info->biPlanes = 1;
  info->biBitCount = 8;
  info->biCompression = BI_RGB;
  info->biClrUsed = TIndexedPalette::kSize;
  auto* indices = reinterpret_cast<WORD*>(header_.data() + sizeof(BITMAPINFOHEADER));
  for (int i = 0; i < TIndexedPalette::kSize; ++i) indices[i] = static_cast<WORD>(i);
}

void TIndexedDib::Update(const TDibSection& pixels, const TRect& area, TIndexedPalette& palette) {
  const TRect r = IntersectRect(IntersectRect(area, Rect(0, 0, width_, height_)),
                                Rect(0, 0, pixels.Width(), pixels.Height()));
  for (int y = r.Top; y < r.Bottom; ++y) {
    const std::uint8_t* in = pixels.ScanLine(y) + static_cast<std::size_t>(r.Left) * 3;
    std::uint8_t* out = rows_.data() + static_cast<std::size_t>(height_ - 1 - y) * stride_;
    for (int x = r.Left; x < r.Right; ++x, in += 3)
      out[x] = palette.IndexOf(RGB(in[2], in[1], in[0]));
  }
}

void TIndexedDib::Draw(HDC dc, const TRect& area) const {
  const TRect r = IntersectRect(area, Rect(0, 0, width_, height_));
  if (r.IsEmpty()) return;
  // A bottom-up DIB's source y counts from its last row.
  SetDIBitsToDevice(dc, r.Left, r.Top, static_cast<DWORD>(r.Width()),
                    static_cast<DWORD>(r.Height()), r.Left, height_ - r.Bottom, 0,
                    static_cast<UINT>(height_), rows_.data(),
                    reinterpret_cast<const BITMAPINFO*>(header_.data()), DIB_PAL_COLORS);
}
