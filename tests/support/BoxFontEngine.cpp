#include "BoxFontEngine.h"

#include <cstdlib>

#include "Bitmap.h"

int TBoxFontEngine::Em(const TFont& font) {
  // Computed in 64 bits: the magnitude of INT_MIN does not fit an int.
  const long long em = std::llabs(static_cast<long long>(font.Height));
  return static_cast<int>(std::min<long long>(std::max<long long>(em, 1), 1 << 20));
}

int TBoxFontEngine::Advance(const TFont& font, unsigned char byte) {
  return Em(font) / 2 + byte % 3 + ((font.Style & fsBold) != 0 ? 1 : 0);
}

int TBoxFontEngine::Width(const TFont& font, std::string_view text) {
  int width = 0;
  for (const char c : text) width += Advance(font, static_cast<unsigned char>(c));
  return width;
}

TTextExtent TBoxFontEngine::Measure(const TFont& font, std::string_view text) {
  ++measureCalls_;
  return {Width(font, text), CellHeight(font)};
}

void TBoxFontEngine::Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
                          const TRect& clip, TColor rgb) {
  ++drawCalls_;
  const TRect area = IntersectRect(clip, target.BoundsRect());
  // 64-bit pen and rows: the canvas may hand over positions near the int limits.
  const auto fill = [&](long long left, long long top, long long right, long long bottom) {
    for (long long py = std::max<long long>(top, area.Top);
         py < std::min<long long>(bottom, area.Bottom); ++py)
      for (long long px = std::max<long long>(left, area.Left);
           px < std::min<long long>(right, area.Right); ++px)
        target.SetPixel(static_cast<int>(px), static_cast<int>(py), rgb);
  };
  const long long top = y;
  long long pen = x;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    const int advance = Advance(font, byte);
    if (byte != ' ') fill(pen, top + Descent(font), pen + advance - 1, top + Ascent(font));
    pen += advance;
  }
  if ((font.Style & fsUnderline) != 0) fill(x, top + Ascent(font), pen, top + Ascent(font) + 1);
}
