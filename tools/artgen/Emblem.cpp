#include "Emblem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Geometry, in emblem units.
constexpr double kRimWidth = 0.075;
constexpr double kRingCentre = 0.74;
constexpr double kRingHalfWidth = 0.115;
constexpr double kLongTip = 1.0 - kRimWidth;
constexpr double kShortTip = 0.56;
constexpr double kValley = 0.19;
constexpr double kSeparation = 0.05;  // dark line where the star crosses the ring

const TRgb kRim{58, 30, 9};

struct Vec3 {
  double X, Y, Z;
};
Vec3 Normalised(Vec3 v) {
  const double n = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  return {v.X / n, v.Y / n, v.Z / n};
}
double Dot(const Vec3& a, const Vec3& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Light from the upper left and in front (image y points down).
const Vec3 kLight = Normalised({-0.55, -0.6, 0.75});

// Brightness 0..1 -> polished gold, from deep amber through gold to a pale highlight.
TRgb Gold(double b) {
  static const std::array<TRgb, 5> ramp = {TRgb{96, 52, 8}, TRgb{176, 112, 22}, TRgb{226, 166, 44},
                                           TRgb{252, 212, 96}, TRgb{255, 244, 188}};
  b = std::clamp(b, 0.0, 1.0) * (ramp.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(b), ramp.size() - 2);
  return Mix(ramp[i], ramp[i + 1], static_cast<float>(b - static_cast<double>(i)));
}

double Shade(const Vec3& normal) {
  const double diffuse = std::max(0.0, Dot(normal, kLight));
  // A tight highlight where the surface mirrors the light towards the viewer.
  const Vec3 half = Normalised({kLight.X, kLight.Y, kLight.Z + 1.0});
  const double specular = std::pow(std::max(0.0, Dot(normal, half)), 24.0);
  return 0.12 + 0.72 * diffuse + 0.45 * specular;
}

// The star's outline: long points at 0, 90, 180, 270 degrees, short ones between, valleys
// halfway; returns the signed distance (negative inside).
double StarDistance(double x, double y) {
  std::array<double, 32> vx{}, vy{};
  for (int i = 0; i < 16; ++i) {
    const double angle = i * kPi / 8.0;
    const double radius = (i % 2 == 1) ? kValley : (i % 4 == 0 ? kLongTip : kShortTip);
    vx[i] = radius * std::cos(angle);
    vy[i] = -radius * std::sin(angle);
  }
  double best = 1e9;
  bool inside = false;
  for (int i = 0, j = 15; i < 16; j = i++) {
    const double ex = vx[i] - vx[j], ey = vy[i] - vy[j];
    const double wx = x - vx[j], wy = y - vy[j];
    const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    const double dx = wx - ex * t, dy = wy - ey * t;
    best = std::min(best, dx * dx + dy * dy);
    if (((vy[i] > y) != (vy[j] > y)) &&
        (x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]))
      inside = !inside;
  }
  return inside ? -std::sqrt(best) : std::sqrt(best);
}
}  // namespace

TRgb TEmblem::Star(double x, double y, double r) const {
  // Each point is a ridge from the centre to its tip with one facet falling away on either
  // side; the facet's normal leans away from its ridge.
  double angle = std::atan2(-y, x);
  if (angle < 0) angle += 2.0 * kPi;
  const int facet = static_cast<int>(angle / (kPi / 8.0)) % 16;
  const double ridge = (facet % 2 == 0 ? facet : facet + 1) * kPi / 8.0;
  const double away = ridge + (facet % 2 == 0 ? kPi / 2.0 : -kPi / 2.0);
  const double tilt = 0.62;
  Vec3 normal{std::sin(tilt) * std::cos(away), -std::sin(tilt) * std::sin(away), std::cos(tilt)};
  // The hub is a low dome.
  if (r < 0.1) {
    const double u = r / 0.1;
    const double nz = std::sqrt(std::max(0.0, 1.0 - 0.5 * u * u));
    normal = Normalised({0.7 * x / 0.1, 0.7 * y / 0.1, nz});
  }
  return Gold(Shade(Normalised(normal)));
}

TRgb TEmblem::Ring(double x, double y, double r) const {
  // A rounded band: the normal turns from inwards to outwards across its width.
  const double u = std::clamp((r - kRingCentre) / kRingHalfWidth, -1.0, 1.0);
  const double radial = 0.85 * u;
  const double nz = std::sqrt(1.0 - radial * radial);
  const Vec3 normal{radial * x / r, radial * y / r, nz};
  return Gold(Shade(normal));
}

TEmblemSample TEmblem::Sample(double x, double y) const {
  const double r = std::sqrt(x * x + y * y);
  const double star = StarDistance(x, y);
  const double ring = std::abs(r - kRingCentre) - kRingHalfWidth;
  if (star < 0) return {true, Star(x, y, r)};
  if (ring < 0) return {true, star < kSeparation ? kRim : Ring(x, y, std::max(r, 1e-9))};
  if (std::min(star, ring) < kRimWidth) return {true, kRim};
  return {};
}

TEmblem::TRendering TEmblem::Render(int size, int grid) const {
  TRendering out{TFloatImage(size, size),
                 std::vector<float>(static_cast<std::size_t>(size) * size)};
  const double half = size / 2.0;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      TRgb sum;
      int covered = 0;
      for (int sy = 0; sy < grid; ++sy)
        for (int sx = 0; sx < grid; ++sx) {
          const double x = (px + (sx + 0.5) / grid - half) / half;
          const double y = (py + (sy + 0.5) / grid - half) / half;
          const TEmblemSample s = Sample(x, y);
          if (!s.Inside) continue;
          sum.R += s.Color.R;
          sum.G += s.Color.G;
          sum.B += s.Color.B;
          ++covered;
        }
      if (covered > 0) out.Color.At(px, py) = Scale(sum, 1.0f / static_cast<float>(covered));
      out.Coverage[static_cast<std::size_t>(py) * size + px] =
          static_cast<float>(covered) / static_cast<float>(grid * grid);
    }
  return out;
}
