#include "DibSection.h"

#include <cstring>

#include "Exceptions.h"

TDibSection::TDibSection(int width, int height)
    : width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      stride_(((width_ * 3) + 3) & ~3),
      dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw Exception("Kein Ger\344tekontext f\374r eine Bitmap");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // negative: rows top-down, as in TBitmap
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || bits == nullptr) throw Exception("Windows verweigert eine Bitmap");
  bits_ = static_cast<std::uint8_t*>(bits);
  std::memset(bits_, 0, static_cast<std::size_t>(stride_) * height_);
  previous_ = SelectObject(dc_.get(), bitmap_.get());
}

TDibSection::~TDibSection() {
  // The bitmap can only be deleted once no device context holds it.
  if (previous_ != nullptr) SelectObject(dc_.get(), previous_);
}
