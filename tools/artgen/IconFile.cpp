#include "IconFile.h"

#include "Exceptions.h"
#include "LittleEndian.h"

TBytes TIconFile::Encode(const TMaskedImage& icon) {
  const TBitmap& image = icon.Image;
  if (image.PixelFormat() != pf8bit || image.Palette().size() > 256 || image.Width() > 256 ||
      image.Height() > 256)
    throw Exception("Symbol: 8 Bit mit höchstens 256 Farben erwartet");
  const int w = image.Width(), h = image.Height();
  const unsigned long xorStride = (static_cast<unsigned long>(w) + 3) & ~3UL;
  const unsigned long andStride = ((static_cast<unsigned long>(w) + 31) / 32) * 4;
  const unsigned long imageBytes =
      40 + 256 * 4 + (xorStride + andStride) * static_cast<unsigned long>(h);

  TBytes out;
  // ICONDIR and its one ICONDIRENTRY.
  Put16(out, 0);
  Put16(out, 1);  // type: icon
  Put16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(w == 256 ? 0 : w));
  out.push_back(static_cast<std::uint8_t>(h == 256 ? 0 : h));
  out.push_back(0);  // colour count: 0 stands for 256
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 8);  // bits per pixel
  Put32(out, imageBytes);
  Put32(out, 6 + 16);
  // BITMAPINFOHEADER: the height covers the colour rows and the mask rows.
  Put32(out, 40);
  Put32(out, static_cast<unsigned long>(w));
  Put32(out, static_cast<unsigned long>(2 * h));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // BI_RGB
  Put32(out, (xorStride + andStride) * static_cast<unsigned long>(h));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 256);
  Put32(out, 0);
  for (std::size_t i = 0; i < 256; ++i) {
    const TColor c = i < image.Palette().size() ? image.Palette()[i] : clBlack;
    out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
    out.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) out.push_back(image.ScanLine(y)[x]);
    for (unsigned long pad = static_cast<unsigned long>(w); pad < xorStride; ++pad)
      out.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y)
    for (unsigned long byte = 0; byte < andStride; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = static_cast<int>(byte * 8) + bit;
        if (x < w && icon.SeeThrough(x, y)) bits |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      out.push_back(bits);
    }
  return out;
}
