#include "RawImage.h"

#include <string>

TBytes TRawImage::Bgr(const TBitmap& image) {
  TBytes out;
  out.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * 3);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const TColor c = image.Pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
      out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
      out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
    }
  return out;
}

TBytes TRawImage::Bgra(const TMaskedImage& image) {
  TBytes out;
  out.reserve(static_cast<std::size_t>(image.Image.Width()) * image.Image.Height() * 4);
  for (int y = 0; y < image.Image.Height(); ++y)
    for (int x = 0; x < image.Image.Width(); ++x) {
      const bool clear = image.SeeThrough(x, y);
      const TColor c = clear ? clBlack : image.Image.Pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
      out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
      out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
      out.push_back(clear ? 0 : 255);
    }
  return out;
}

TBytes TRawImage::Pbm(const TBitmap& mask) {
  const std::string header =
      "P4\n" + std::to_string(mask.Width()) + " " + std::to_string(mask.Height()) + "\n";
  TBytes out(header.begin(), header.end());
  for (int y = 0; y < mask.Height(); ++y)
    for (int byte = 0; byte < (mask.Width() + 7) / 8; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = byte * 8 + bit;
        if (x < mask.Width() && mask.Pixel(x, y) != clWhite)
          bits |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      out.push_back(bits);
    }
  return out;
}
