#include "SkinStrip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Dither.h"
#include "FloatImage.h"

namespace {
constexpr TColor kSkinKeyColor = RGB(70, 95, 135);

constexpr std::array<int, 4> kCorner = {4, 2, 1, 1};
constexpr std::array<int, 4> kShortCorner = {4, 2, 1, 0};

struct TStop {
  int Row;  // row inside the band, 1..18
  TRgb Color;
};

struct TBandLook {
  TColor Side, Top, Bottom;  // outline
  std::vector<TStop> Body;   // rows between stops are interpolated
  float EndShade;            // how much the ends darken (0: not at all)
};

// Colours as RGB. Stops are chosen so each band's mean over its visible pixels meets the
// design's mean colour.
const std::array<TBandLook, 4>& Looks() {
  static const std::array<TBandLook, 4> looks = {{
      // 0 normal: light gold; pale highlight in the third row, saturated gold lightening
      // to cream in rows 16 and 17.
      {RGB(115, 41, 24),
       RGB(115, 41, 24),
       RGB(107, 24, 0),
       {{1, {255, 200, 40}},
        {2, {255, 255, 239}},
        {3, {255, 189, 0}},
        {5, {255, 193, 12}},
        {11, {255, 228, 140}},
        {15, {255, 250, 228}},
        {16, {255, 255, 247}},
        {17, {255, 255, 247}},
        {18, {255, 230, 160}}},
       0.0f},
      // 1 hot: deeper orange-gold through gold to cream in rows 16 and 17.
      {RGB(66, 16, 0),
       RGB(99, 24, 0),
       RGB(49, 8, 0),
       {{1, {236, 160, 16}},
        {2, {255, 247, 222}},
        {3, {214, 140, 0}},
        {8, {255, 206, 57}},
        {13, {255, 214, 86}},
        {15, {255, 236, 166}},
        {16, {255, 255, 247}},
        {17, {255, 255, 247}},
        {18, {250, 208, 96}}},
       0.0f},
      // 2 pressed: no highlight; dark orange-brown on top, lit from below with gold.
      {RGB(57, 8, 0),
       RGB(115, 41, 24),
       RGB(82, 16, 0),
       {{1, {176, 75, 0}},
        {3, {173, 74, 0}},
        {5, {173, 74, 0}},
        {6, {250, 150, 0}},
        {7, {255, 180, 0}},
        {13, {255, 189, 0}},
        {15, {255, 204, 30}},
        {16, {255, 214, 82}},
        {17, {255, 208, 50}},
        {18, {255, 194, 12}}},
       0.32f},
      // 3 disabled: grey; white third row, light grey lightening to white in rows 14 to 17.
      {RGB(107, 107, 107),
       RGB(148, 148, 148),
       RGB(99, 99, 99),
       {{1, {214, 214, 214}},
        {2, {255, 255, 255}},
        {3, {198, 198, 198}},
        {13, {248, 248, 248}},
        {14, {255, 255, 255}},
        {17, {255, 255, 255}},
        {18, {232, 232, 232}}},
       0.0f},
  }};
  return looks;
}

TRgb BodyColor(const TBandLook& look, int row) {
  const std::vector<TStop>& stops = look.Body;
  if (row <= stops.front().Row) return stops.front().Color;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (row <= stops[i].Row) {
      const float t = static_cast<float>(row - stops[i - 1].Row) /
                      static_cast<float>(stops[i].Row - stops[i - 1].Row);
      return Mix(stops[i - 1].Color, stops[i].Color, t);
    }
  return stops.back().Color;
}

// Darkening of the pressed band's ends: full at the outermost body column, none from
// column 14 (and its mirror, 45) inwards.
float EndFactor(const TBandLook& look, int x) {
  const int fromEnd = std::min(x, TSkinStrip::kWidth - 1 - x);
  if (fromEnd >= 14) return 1.0f;
  const float t = static_cast<float>(14 - fromEnd) / 13.0f;
  return 1.0f - look.EndShade * t * t;
}

// Three shades around the row colour: -1, 0, +1 on all channels at once.
int DitherStep(int x, int y) {
  const int level = TDither::Level(x, y);
  return level < 5 ? -1 : (level < 11 ? 0 : 1);
}

std::uint8_t Channel(float v, int step) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)) + step, 0, 255));
}
}  // namespace

TColor TSkinStrip::RowColor(int y) {
  const int row = std::clamp(y, 0, kHeight - 1);
  const TRgb c = BodyColor(Looks()[static_cast<std::size_t>(row / kBandHeight)], row % kBandHeight);
  return RGB(Channel(c.R, 0), Channel(c.G, 0), Channel(c.B, 0));
}

bool TSkinStrip::SeeThrough(int x, int y) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
  const int band = y / kBandHeight;
  const int row = y % kBandHeight;
  const bool upper = row < kBandHeight / 2;
  const bool left = x < kWidth / 2;
  const int depth = upper ? row : kBandHeight - 1 - row;
  if (depth >= 4) return false;
  const bool shortCorner = band == 3 && !upper && !left;
  const int cut = (shortCorner ? kShortCorner : kCorner)[static_cast<std::size_t>(depth)];
  const int fromEdge = left ? x : kWidth - 1 - x;
  return fromEdge < cut;
}

bool TSkinStrip::Outline(int x, int y) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || SeeThrough(x, y)) return false;
  const int row = y % kBandHeight;
  if (row == 0 || row == kBandHeight - 1 || x == 0 || x == kWidth - 1) return true;
  // Along the rounded corners: next to a see-through pixel of the same band.
  return SeeThrough(x - 1, y) || SeeThrough(x + 1, y) || SeeThrough(x, y - 1) ||
         SeeThrough(x, y + 1);
}

TMaskedImage TSkinStrip::Make() {
  TMaskedImage strip{TBitmap(kWidth, kHeight, pf24bit), TBitmap(kWidth, kHeight, pf24bit)};
  for (int y = 0; y < kHeight; ++y) {
    const TBandLook& look = Looks()[static_cast<std::size_t>(y / kBandHeight)];
    const int row = y % kBandHeight;
    for (int x = 0; x < kWidth; ++x) {
      if (SeeThrough(x, y)) {
        strip.Image.SetPixel(x, y, clBlack);
        strip.Mask.SetPixel(x, y, clWhite);
        continue;
      }
      strip.Mask.SetPixel(x, y, clBlack);
      if (Outline(x, y)) {
        strip.Image.SetPixel(
            x, y, row == 0 ? look.Top : (row == kBandHeight - 1 ? look.Bottom : look.Side));
        continue;
      }
      const TRgb c = Scale(BodyColor(look, row), EndFactor(look, x));
      const int step = DitherStep(x, y);
      TColor color = RGB(Channel(c.R, step), Channel(c.G, step), Channel(c.B, step));
      // The button treats this exact colour as see-through; a visible pixel must never be it.
      if (color == kSkinKeyColor) color = RGB(70, 95, 134);
      strip.Image.SetPixel(x, y, color);
    }
  }
  return strip;
}
