#include "Background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Emblem.h"
#include "Lettering.h"

namespace {
constexpr float kSunX = 318.0f;
constexpr float kSunY = 198.0f;
constexpr float kGrain = 0.06f;

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Piecewise linear colour ramp over y.
TRgb Ramp(const std::vector<std::pair<float, TRgb>>& stops, float y) {
  if (y <= stops.front().first) return stops.front().second;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (y <= stops[i].first) {
      const float t = (y - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return Mix(stops[i - 1].second, stops[i].second, t);
    }
  return stops.back().second;
}

float SunDistance(float x, float y) {
  return std::hypot(x - kSunX, y - kSunY);
}

// Coverage of a pixel by the region below `edge` (a y value at the pixel's centre column).
float BelowEdge(float edge, int y) {
  return std::clamp(static_cast<float>(y) + 0.5f - edge + 0.5f, 0.0f, 1.0f);
}
}  // namespace

TBackground::TBackground(std::string fontPath)
    : fontPath_(std::move(fontPath)), noise_(0x7A5B1D03u) {}

float TBackground::FarRidge(float x) const {
  // Peaks to the left, a low saddle where the sun goes down.
  const float saddle = 22.0f * std::exp(-std::pow((x - kSunX) / 70.0f, 2.0f));
  return 212.0f - 50.0f * noise_.Fractal(x / 85.0f + 3.0f, 0.5f, 6) + 8.0f * std::sin(x / 61.0f) +
         saddle;
}

float TBackground::MiddleRidge(float x) const {
  // A broad hill under the castle, lower ground towards the sun.
  const float hill = 34.0f * std::exp(-std::pow((x - 122.0f) / 78.0f, 2.0f));
  return 246.0f - hill - 26.0f * noise_.Fractal(x / 70.0f + 11.0f, 2.5f, 5);
}

float TBackground::NearRidge(float x) const {
  const float rise = 26.0f * std::exp(-std::pow((x - 20.0f) / 120.0f, 2.0f)) +
                     18.0f * std::exp(-std::pow((x - 447.0f) / 90.0f, 2.0f));
  return 280.0f - rise - 14.0f * noise_.Fractal(x / 60.0f + 23.0f, 4.5f, 4);
}

void TBackground::PaintSky(TFloatImage& image) const {
  const std::vector<std::pair<float, TRgb>> stops = {
      {0.0f, {28, 12, 8}},      {50.0f, {52, 21, 10}},    {100.0f, {104, 40, 15}},
      {150.0f, {186, 80, 26}},  {185.0f, {240, 136, 50}}, {215.0f, {255, 190, 104}},
      {250.0f, {255, 206, 130}}};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      TRgb c = Ramp(stops, static_cast<float>(y));
      const float d = SunDistance(static_cast<float>(x), static_cast<float>(y));
      const float wide = 0.6f * std::exp(-std::pow(d / 130.0f, 2.0f));
      const float near = 0.75f * std::exp(-std::pow(d / 46.0f, 2.0f));
      c = Mix(c, {255, 150, 62}, wide);
      c = Mix(c, {255, 222, 150}, near);
      // Faint rays fanning out from the sun.
      const float angle = std::atan2(static_cast<float>(y) - kSunY, static_cast<float>(x) - kSunX);
      const float ray = std::pow(noise_.Value(angle * 9.0f + 40.0f, 7.0f), 3.0f);
      const float reach = std::exp(-d / 170.0f) * Smoothstep(20.0f, 60.0f, d);
      c = Mix(c, {255, 196, 120}, 0.22f * ray * reach);
      image.At(x, y) = c;
    }
}

void TBackground::PaintClouds(TFloatImage& image) const {
  for (int y = 20; y < 215; ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Long strata: stretched noise, thinning out towards the top and near the horizon.
      const float n = noise_.Fractal(fx / 150.0f, fy / 18.0f + 30.0f, 7);
      const float band = Smoothstep(20.0f, 70.0f, fy) * (1.0f - Smoothstep(170.0f, 212.0f, fy));
      const float density = Smoothstep(0.47f, 0.66f, n) * band;
      if (density <= 0.0f) continue;
      // Undersides facing the sun catch its light; the rest stays a dusky brown.
      const float below = noise_.Fractal(fx / 150.0f, (fy - 3.0f) / 18.0f + 30.0f, 7);
      const float edge = std::clamp((n - below) * 6.0f + 0.5f, 0.0f, 1.0f);
      const float light = std::exp(-SunDistance(fx, fy) / 140.0f);
      TRgb color = Mix({74, 30, 20}, {120, 52, 30}, fy / 215.0f);
      color =
          Mix(color, {255, 170, 84}, std::clamp(light * (0.4f + 0.9f * (1.0f - edge)), 0.0f, 1.0f));
      image.Blend(x, y, color, 0.92f * density);
    }
}

void TBackground::PaintSun(TFloatImage& image) const {
  for (int y = 170; y < 226; ++y)
    for (int x = 290; x < 346; ++x) {
      const float d = SunDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      image.Blend(x, y, {255, 240, 196}, std::clamp(15.5f - d, 0.0f, 1.0f));
    }
}

void TBackground::PaintRidge(TFloatImage& image, float (TBackground::*ridge)(float) const, TRgb top,
                             TRgb bottom, float rimLight, float rock) const {
  for (int x = 0; x < image.Width(); ++x) {
    const float edge = (this->*ridge)(static_cast<float>(x) + 0.5f);
    // The rim catches the sun on the side facing it.
    const float towards = std::exp(-std::abs(static_cast<float>(x) - kSunX) / 160.0f);
    for (int y = std::max(0, static_cast<int>(edge) - 1); y < image.Height(); ++y) {
      const float cover = BelowEdge(edge, y);
      if (cover <= 0.0f) continue;
      const float depth = static_cast<float>(y) - edge;
      TRgb c = Mix(top, bottom, Smoothstep(0.0f, 90.0f, depth));
      // Texture: rock and scrub as soft mottling.
      // Texture: rocky relief, lit from the sun's side (the height field's slope towards the
      // light brightens), over soft mottling of scrub.
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float grain = noise_.Fractal(fx / 7.0f, fy / 5.0f, 4);
      const float sunward = fx < kSunX ? 1.0f : -1.0f;
      const float relief = (noise_.Fractal((fx + sunward) / 11.0f, fy / 6.0f + 20.0f, 5) -
                            noise_.Fractal(fx / 11.0f, (fy + 1.0f) / 6.0f + 20.0f, 5)) *
                           14.0f;
      c = Scale(c, 1.0f + rock * (0.3f * grain - 0.15f + std::clamp(relief, -0.35f, 0.45f)));
      const float rim = rimLight * towards * std::exp(-depth / 1.6f);
      c = Mix(c, {255, 170, 90}, std::clamp(rim, 0.0f, 1.0f));
      image.Blend(x, y, c, cover);
    }
  }
}

void TBackground::PaintCastle(TFloatImage& image) const {
  // Keep, towers and a spire as rectangles and triangles standing on the middle ridge.
  const float base = MiddleRidge(122.0f) + 6.0f;
  struct TBlock {
    float Left, Right, Top;
  };
  const std::array<TBlock, 5> blocks = {{{98, 146, base - 22},     // curtain wall
                                         {92, 104, base - 40},     // left tower
                                         {137, 149, base - 36},    // right tower
                                         {113, 129, base - 52},    // keep
                                         {119, 123, base - 70}}};  // spire shaft
  auto inside = [&](float x, float y) {
    if (y > base + 8.0f) return false;
    for (const TBlock& b : blocks)
      if (x >= b.Left && x < b.Right && y >= b.Top) {
        // Crenellations: notches along the top edge of walls and towers.
        if (b.Right - b.Left > 6.0f && y < b.Top + 3.0f &&
            static_cast<int>((x - b.Left) / 3.0f) % 2 == 1)
          continue;
        return true;
      }
    // Pointed roof on the keep and a needle spire.
    if (y < base - 52.0f && y > base - 66.0f && std::abs(x - 121.0f) < (y - (base - 66.0f)) * 0.62f)
      return true;
    if (y <= base - 66.0f && y > base - 84.0f &&
        std::abs(x - 121.0f) < (y - (base - 84.0f)) * 0.12f)
      return true;
    return false;
  };
  const TRgb stone{70, 30, 14};
  for (int y = static_cast<int>(base) - 86; y < static_cast<int>(base) + 10; ++y)
    for (int x = 86; x < 156; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
      image.Blend(x, y, stone, hits / 16.0f);
    }
  // Lit windows.
  const std::array<std::pair<int, int>, 4> windows = {
      {{97, -33}, {120, -44}, {142, -29}, {108, -14}}};
  for (const auto& [wx, dy] : windows) {
    const int wy = static_cast<int>(base) + dy;
    image.Blend(wx, wy, {255, 196, 92}, 0.95f);
    image.Blend(wx, wy + 1, {240, 160, 60}, 0.9f);
    for (int gy = -3; gy <= 4; ++gy)
      for (int gx = -3; gx <= 3; ++gx)
        image.Add(wx + gx, wy + gy, Scale({60, 30, 8}, std::exp(-(gx * gx + gy * gy) / 4.0f)));
  }
}

void TBackground::PaintForest(TFloatImage& image) const {
  // Small firs dotting the middle ridge's slopes, thicker just below the crest.
  for (std::uint32_t i = 0; i < 520; ++i) {
    const float x = 447.0f * noise_.Scatter(i * 4u + 40000u);
    if (x > 86.0f && x < 156.0f) continue;  // the castle's hill stays bare
    const float crest = MiddleRidge(x);
    const float depth = 3.0f + 46.0f * std::pow(noise_.Scatter(i * 4u + 40001u), 1.6f);
    const float foot = crest + depth;
    const float height = 3.0f + 5.0f * noise_.Scatter(i * 4u + 40002u);
    const float half = height * 0.32f;
    const float towards = std::exp(-std::abs(x - kSunX) / 160.0f);
    for (int py = static_cast<int>(foot - height) - 1; py <= static_cast<int>(foot) + 1; ++py)
      for (int px = static_cast<int>(x - half) - 1; px <= static_cast<int>(x + half) + 1; ++px) {
        int hits = 0, lit = 0;
        for (int sy = 0; sy < 3; ++sy)
          for (int sx = 0; sx < 3; ++sx) {
            const float fx = px + (sx + 0.5f) / 3.0f, fy = py + (sy + 0.5f) / 3.0f;
            const float t = (fy - (foot - height)) / height;
            if (t < 0.0f || t > 1.0f || std::abs(fx - x) > half * t + 0.3f) continue;
            ++hits;
            lit += fx > x && t < 0.6f;
          }
        if (hits == 0) continue;
        const TRgb dark = Scale(
            image.At(std::clamp(px, 0, image.Width() - 1), std::clamp(py, 0, image.Height() - 1)),
            0.55f);
        const TRgb c = Mix(dark, {220, 120, 50},
                           0.25f * towards * static_cast<float>(lit) / static_cast<float>(hits));
        image.Blend(px, py, c, static_cast<float>(hits) / 9.0f);
      }
  }
}

void TBackground::PaintLake(TFloatImage& image) const {
  // A lake in the valley mirroring the evening sky, with a glittering path under the sun.
  constexpr float kShore = 253.0f;
  const TFloatImage sky = image;
  for (int y = static_cast<int>(kShore); y < 300; ++y)
    for (int x = 150; x < image.Width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float beyond = fy - kShore;
      // The far shore wavers a little; the western end tapers off into reeds.
      const float shore = kShore + 1.5f * noise_.Value(fx / 9.0f, 60.0f);
      const float west =
          150.0f + 40.0f * Smoothstep(0.0f, 30.0f, beyond) + 20.0f * noise_.Value(fy / 4.0f, 61.0f);
      float cover =
          std::clamp(fy + 0.5f - shore, 0.0f, 1.0f) * std::clamp((fx - west) / 6.0f, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      const float ripple = noise_.Fractal(fx / 26.0f, fy * 0.7f, 3);
      const int mirrorY =
          std::clamp(static_cast<int>(kSunY + 4.0f - beyond * 2.6f), 0, image.Height() - 1);
      const int mirrorX =
          std::clamp(x + static_cast<int>((ripple - 0.5f) * 10.0f), 0, image.Width() - 1);
      TRgb c = Scale(sky.At(mirrorX, mirrorY), 0.62f + 0.3f * ripple);
      // The sun's path: bright dashes that widen towards the viewer.
      const float path = std::exp(-std::pow((fx - kSunX) / (5.0f + beyond * 1.6f), 2.0f));
      const float glitter = Smoothstep(0.55f, 0.8f, noise_.Value(fx / 3.0f, fy * 1.3f + 8.0f));
      c = Mix(c, {255, 230, 170}, std::clamp(path * (0.35f + 0.9f * glitter), 0.0f, 1.0f));
      image.Blend(x, y, c, cover);
    }
}

void TBackground::PaintBirds(TFloatImage& image) const {
  // A few birds homing across the sky: two short curved strokes each.
  const std::array<std::array<float, 3>, 6> birds = {{{224, 118, 5.0f},
                                                      {238, 112, 4.0f},
                                                      {252, 121, 3.6f},
                                                      {233, 128, 3.2f},
                                                      {266, 109, 2.8f},
                                                      {372, 92, 3.0f}}};
  for (const auto& b : birds) {
    const float bx = b[0], by = b[1], span = b[2];
    for (int side : {-1, 1})
      for (int step = 0; step <= 16; ++step) {
        const float t = static_cast<float>(step) / 16.0f;
        const float x = bx + side * span * t;
        const float y = by - span * 0.55f * std::sin(t * 2.2f);
        for (int py = static_cast<int>(y) - 1; py <= static_cast<int>(y) + 1; ++py)
          for (int px = static_cast<int>(x) - 1; px <= static_cast<int>(x) + 1; ++px) {
            const float d = std::hypot(px + 0.5f - x, py + 0.5f - y);
            image.Blend(px, py, {42, 18, 10},
                        std::clamp(0.95f - d, 0.0f, 1.0f) * (1.0f - 0.4f * t));
          }
      }
  }
}

void TBackground::PaintMist(TFloatImage& image) const {
  for (int y = 200; y < 290; ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float band = std::exp(-std::pow((fy - 248.0f) / 16.0f, 2.0f));
      const float n = noise_.Fractal(fx / 80.0f + 50.0f, fy / 10.0f, 4);
      const float light = 0.35f + 0.65f * std::exp(-std::abs(fx - kSunX) / 150.0f);
      image.Blend(x, y, {232, 128, 56}, 0.42f * band * Smoothstep(0.35f, 0.75f, n) * light);
    }
}

void TBackground::PaintPines(TFloatImage& image) const {
  // Conifers on the near hills: tiers of widening boughs, dark against the mist.
  struct TPine {
    float X, Height;
  };
  const std::array<TPine, 11> pines = {{{8, 74},
                                        {24, 58},
                                        {38, 88},
                                        {55, 64},
                                        {70, 46},
                                        {86, 38},
                                        {380, 40},
                                        {398, 58},
                                        {414, 76},
                                        {430, 60},
                                        {444, 84}}};
  const TRgb needle{18, 9, 5};
  for (const TPine& p : pines) {
    const float foot = NearRidge(p.X) + 4.0f;
    const float top = foot - p.Height;
    const float width = p.Height * 0.3f;
    auto inside = [&](float x, float y) {
      if (y < top || y > foot) return false;
      const float t = (y - top) / p.Height;
      // Saw-toothed tiers: each tier flares out and is pulled in at the next.
      const float tier = std::fmod(t * 6.0f, 1.0f);
      const float half = width * t * (0.62f + 0.38f * tier) + 0.6f;
      const float jag = 1.2f * (noise_.Value(y / 2.0f, p.X) - 0.5f);
      return std::abs(x - p.X) < half + jag || (std::abs(x - p.X) < 1.2f);
    };
    for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(foot) + 1; ++y)
      for (int x = static_cast<int>(p.X - width) - 3; x <= static_cast<int>(p.X + width) + 3; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 3; ++sy)
          for (int sx = 0; sx < 3; ++sx)
            if (inside(x + (sx + 0.5f) / 3.0f, y + (sy + 0.5f) / 3.0f)) ++hits;
        image.Blend(x, y, needle, hits / 9.0f);
      }
  }
}

void TBackground::PaintGround(TFloatImage& image) const {
  // Dark foreground meadow: the picture's lower part, under the buttons and the links.
  for (int x = 0; x < image.Width(); ++x) {
    const float fx = static_cast<float>(x);
    const float edge = 298.0f - 10.0f * noise_.Fractal(fx / 45.0f + 70.0f, 1.5f, 4) -
                       8.0f * std::exp(-std::pow((fx - 330.0f) / 120.0f, 2.0f));
    for (int y = static_cast<int>(edge) - 1; y < image.Height(); ++y) {
      const float cover = BelowEdge(edge, y);
      if (cover <= 0.0f) continue;
      const float depth = static_cast<float>(y) - edge;
      TRgb c = Mix({40, 18, 8}, {24, 12, 7}, Smoothstep(0.0f, 70.0f, depth));
      const float grain = noise_.Fractal(fx / 3.0f, static_cast<float>(y) / 2.0f + 90.0f, 4);
      c = Scale(c, 0.7f + 0.6f * grain);
      // A warm sheen where the ground meets the light.
      c = Mix(c, {200, 96, 36},
              0.35f * std::exp(-depth / 2.0f) * std::exp(-std::abs(fx - kSunX) / 170.0f));
      image.Blend(x, y, c, cover);
    }
  }
  // Grass: thin blades leaning in the breeze, in tufts along the ground line.
  for (std::uint32_t i = 0; i < 260; ++i) {
    const float x0 = 447.0f * noise_.Scatter(i * 5u + 11u);
    const float tuft = noise_.Value(x0 / 14.0f, 3.0f);
    if (tuft < 0.45f) continue;
    const float edge = 298.0f - 10.0f * noise_.Fractal(x0 / 45.0f + 70.0f, 1.5f, 4) -
                       8.0f * std::exp(-std::pow((x0 - 330.0f) / 120.0f, 2.0f));
    const float height = (4.0f + 12.0f * noise_.Scatter(i * 5u + 12u)) * tuft;
    const float lean = (noise_.Scatter(i * 5u + 13u) - 0.35f) * 0.6f * height;
    for (int step = 0; step <= 24; ++step) {
      const float t = static_cast<float>(step) / 24.0f;
      const float x = x0 + lean * t * t;
      const float y = edge + 1.0f - height * t;
      const float width = 1.1f * (1.0f - t) + 0.25f;
      for (int px = static_cast<int>(x - width) - 1; px <= static_cast<int>(x + width) + 1; ++px) {
        const float cover =
            std::clamp(width + 0.5f - std::abs(static_cast<float>(px) + 0.5f - x), 0.0f, 1.0f);
        image.Blend(px, static_cast<int>(y), {22, 10, 5}, cover * 0.9f);
      }
    }
  }
}

void TBackground::PaintEmbers(TFloatImage& image) const {
  // Sparks drifting up from the valley, scattered reproducibly.
  for (std::uint32_t i = 0; i < 46; ++i) {
    const float x = 20.0f + 410.0f * noise_.Scatter(i * 3u + 1u);
    const float y = 120.0f + 170.0f * noise_.Scatter(i * 3u + 2u);
    const float size = 0.5f + 1.3f * noise_.Scatter(i * 3u + 3u);
    const float strength = 0.35f + 0.65f * noise_.Scatter(i + 777u);
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
        const float d = std::hypot(px + 0.5f - x, py + 0.5f - y);
        const float glow = strength * std::exp(-std::pow(d / size, 2.0f));
        image.Add(px, py, Scale({255, 176, 80}, glow * 0.9f));
      }
  }
}

void TBackground::PaintShade(TFloatImage& image) const {
  // A soft vignette, and a deeper shade over the bottom strip so gold text stands out.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const float dx = (static_cast<float>(x) - 223.0f) / 260.0f;
      const float dy = (static_cast<float>(y) - 190.0f) / 260.0f;
      float f = 1.0f - 0.55f * (dx * dx + dy * dy);
      f *= 1.0f - 0.3f * Smoothstep(300.0f, 400.0f, static_cast<float>(y));
      image.At(x, y) = Scale(image.At(x, y), std::max(f, 0.0f));
    }
}

void TBackground::PaintGrain(TFloatImage& image) const {
  // A fine grain, stronger in the light, as on a painted or printed picture.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t key =
          static_cast<std::uint32_t>(y) * 4096u + static_cast<std::uint32_t>(x);
      const float g = noise_.Scatter(key + 100000u) + noise_.Scatter(key + 300000u) - 1.0f;
      TRgb& p = image.At(x, y);
      const float light = std::clamp((p.R + p.G + p.B) / 450.0f, 0.25f, 1.0f);
      p = Scale(p, 1.0f + kGrain * g * light);
    }
}

void TBackground::PaintEmblem(TFloatImage& image) const {
  constexpr int kLeft = 14, kTop = 12, kSize = 74;
  const float cx = kLeft + kSize / 2.0f, cy = kTop + kSize / 2.0f;
  // A faint golden aura behind it.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      const float d = std::hypot(x - cx, y - cy);
      image.Add(x, y, Scale({150, 90, 30}, 0.45f * std::exp(-std::pow(d / 46.0f, 2.0f))));
    }
  const TEmblem::TRendering emblem = TEmblem().Render(kSize, 6);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // A shadow first, offset down and right.
      const float shadow = emblem.Coverage[static_cast<std::size_t>(y) * kSize + x];
      image.Blend(kLeft + x + 2, kTop + y + 3, {12, 5, 2}, 0.55f * shadow);
    }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      image.Blend(kLeft + x, kTop + y, emblem.Color.At(x, y),
                  emblem.Coverage[static_cast<std::size_t>(y) * kSize + x]);
}

void TBackground::PaintName(TFloatImage& image) const {
  const TLettering lettering(fontPath_);
  constexpr int kMargin = 4;
  const TCoverage text = lettering.Render("Tavrinor", 46.0, 1.0, kMargin);
  const int left = 98 - kMargin;
  const int baseline = 64;
  const int top = baseline - text.Baseline;
  // Dark outline: the coverage grown by a pixel in every direction.
  auto grown = [&](int x, int y) {
    float a = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        a = std::max(a, text.At(x + dx, y + dy) * (dx && dy ? 0.7f : 1.0f));
    return a;
  };
  for (int y = 0; y < text.Height + 4; ++y)
    for (int x = 0; x < text.Width + 4; ++x) {
      float shadow = 0.0f;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) shadow += text.At(x - 2 + dx, y - 3 + dy);
      image.Blend(left + x, top + y, {10, 4, 2}, 0.7f * shadow / 25.0f * 1.6f);
    }
  for (int y = 0; y < text.Height; ++y)
    for (int x = 0; x < text.Width; ++x) image.Blend(left + x, top + y, {46, 20, 6}, grown(x, y));
  // Gold from a pale top through rich gold to deep amber at the foot, with a bright band
  // just above the middle like polished metal.
  const float capTop = static_cast<float>(text.Baseline) - 34.0f;
  const std::vector<std::pair<float, TRgb>> gold = {
      {0.0f, {255, 246, 190}},  {0.3f, {255, 218, 110}}, {0.5f, {246, 190, 64}},
      {0.56f, {255, 232, 150}}, {0.7f, {224, 156, 40}},  {1.0f, {164, 96, 18}}};
  for (int y = 0; y < text.Height; ++y) {
    const TRgb c = Ramp(gold, (static_cast<float>(y) - capTop) / 36.0f);
    for (int x = 0; x < text.Width; ++x) image.Blend(left + x, top + y, c, text.At(x, y));
  }
}

TBitmap TBackground::Paint() const {
  TFloatImage image(kWidth, kHeight);
  PaintSky(image);
  PaintClouds(image);
  PaintBirds(image);
  PaintSun(image);
  PaintRidge(image, &TBackground::FarRidge, {168, 72, 40}, {128, 52, 28}, 0.5f, 0.25f);
  PaintMist(image);
  PaintRidge(image, &TBackground::MiddleRidge, {100, 40, 18}, {60, 24, 11}, 0.75f, 0.8f);
  PaintForest(image);
  PaintCastle(image);
  PaintLake(image);
  PaintRidge(image, &TBackground::NearRidge, {46, 20, 9}, {26, 11, 6}, 0.5f, 0.45f);
  PaintPines(image);
  PaintGround(image);
  PaintEmbers(image);
  PaintShade(image);
  PaintEmblem(image);
  PaintName(image);
  PaintGrain(image);
  return image.ToBitmap(1.0f);
}
