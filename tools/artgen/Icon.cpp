#include "Icon.h"

#include <cmath>

#include "Emblem.h"
#include "MedianCut.h"

TMaskedImage TIcon::Make() {
  const TEmblem::TRendering emblem = TEmblem().Render(kSize, 8);
  auto opaque = [&](int x, int y) {
    return emblem.Coverage[static_cast<std::size_t>(y) * kSize + x] >= 0.5f;
  };
  auto color = [&](int x, int y) {
    const TRgb& c = emblem.Color.At(x, y);
    auto channel = [](float v) {
      return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 255.0f)));
    };
    return RGB(channel(c.R), channel(c.G), channel(c.B));
  };

  std::vector<TColor> seen;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (opaque(x, y)) seen.push_back(color(x, y));
  // Entry 0 stays black for the see-through pixels; the emblem gets the other 255.
  std::vector<TColor> palette{clBlack};
  for (const TColor c : TMedianCut::Palette(seen, kPaletteSize - 1)) palette.push_back(c);
  const std::vector<TColor> emblemColors(palette.begin() + 1, palette.end());
  palette.resize(kPaletteSize, clBlack);

  TMaskedImage icon{TBitmap(kSize, kSize, pf8bit), TBitmap(kSize, kSize, pf24bit)};
  icon.Image.SetPalette(palette);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool visible = opaque(x, y);
      icon.Mask.SetPixel(x, y, visible ? clBlack : clWhite);
      icon.Image.ScanLine(y)[x] =
          visible ? static_cast<std::uint8_t>(1 + TMedianCut::Nearest(emblemColors, color(x, y)))
                  : 0;
    }
  return icon;
}
