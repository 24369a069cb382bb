#pragma once
// Shared by the raster tests: recognisable pixel patterns and the canvas set-ups every
// operation is checked on.

#include <climits>
#include <string>

#include "Bitmap.h"
#include "Canvas.h"

namespace raster_test {

// Every pixel a different colour, so a pixel taken from the wrong place shows.
inline TColor PatternColor(int x, int y, int seed) {
  return RGB((x * 37 + seed * 11) & 0xFF, (y * 53 + seed * 29) & 0xFF,
             (x * 7 + y * 13 + seed) & 0xFF);
}

inline TBitmap Pattern(int width, int height, int seed) {
  TBitmap bmp(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bmp.SetPixel(x, y, PatternColor(x, y, seed));
  return bmp;
}

// A canvas as a control sees it: an origin inside the target and a clip in target coordinates.
struct CanvasSetup {
  std::string Name;
  bool WholeBitmap;
  TPoint Origin;
  TRect Clip;
};

inline const CanvasSetup kSetups[] = {
    {"whole bitmap", true, {0, 0}, {}},
    {"control inside", false, {5, 4}, {5, 4, 19, 15}},
    {"clip narrower than control", false, {5, 4}, {7, 6, 12, 10}},
    {"origin left of and above the target", false, {-7, -3}, {0, 0, 24, 20}},
    {"clip beyond the target", false, {3, 2}, {-100, -100, 1000, 1000}},
};

// The area of the target a canvas with this set-up may change.
inline TRect DrawableArea(const CanvasSetup& s, const TBitmap& target) {
  return s.WholeBitmap ? target.BoundsRect() : IntersectRect(s.Clip, target.BoundsRect());
}

// Rectangles placed against the drawable area `d` (target coordinates): inside, across each
// edge, across all four, outside each side, empty and inverted.
inline TRect PlaceAgainst(int kind, const TRect& d) {
  switch (kind) {
    case 0:
      return {d.Left + 1, d.Top + 1, d.Right - 1, d.Bottom - 1};
    case 1:
      return {d.Left - 3, d.Top + 1, d.Left + 2, d.Top + 4};  // left edge
    case 2:
      return {d.Right - 2, d.Top + 1, d.Right + 3, d.Top + 4};  // right edge
    case 3:
      return {d.Left + 1, d.Top - 3, d.Left + 4, d.Top + 2};  // top edge
    case 4:
      return {d.Left + 1, d.Bottom - 2, d.Left + 4, d.Bottom + 3};  // bottom edge
    case 5:
      return {d.Left - 5, d.Top - 5, d.Right + 5, d.Bottom + 5};  // all four
    case 6:
      return {d.Left - 9, d.Top, d.Left, d.Bottom};  // left of it
    case 7:
      return {d.Right, d.Top, d.Right + 4, d.Bottom};  // right of it
    case 8:
      return {d.Left, d.Top - 4, d.Right, d.Top};  // above
    case 9:
      return {d.Left, d.Bottom, d.Right, d.Bottom + 4};  // below
    case 10:
      return {d.Left + 2, d.Top + 2, d.Left + 2, d.Top + 5};  // empty
    default:
      return {d.Left + 5, d.Top + 5, d.Left + 2, d.Top + 2};  // inverted
  }
}
constexpr int kPlacements = 12;

// Whether target pixel (x, y) may change on a canvas with this set-up.
inline bool Drawable(const CanvasSetup& s, const TBitmap& target, int x, int y) {
  if (!target.BoundsRect().Contains({x, y})) return false;
  return s.WholeBitmap || s.Clip.Contains({x, y});
}

inline TCanvas MakeCanvas(const CanvasSetup& s, TBitmap& target) {
  return s.WholeBitmap ? TCanvas(target) : TCanvas(target, s.Origin, s.Clip);
}

// Canvas coordinate -> target coordinate, without overflow.
inline long long ToTargetX(const CanvasSetup& s, long long x) {
  return x + s.Origin.X;
}
inline long long ToTargetY(const CanvasSetup& s, long long y) {
  return y + s.Origin.Y;
}

}  // namespace raster_test

#include <gtest/gtest.h>

#include <sstream>

namespace raster_test {

// Compares every pixel of `actual` with expected(x, y); reports the count and the first miss.
template <class Expected>
void ExpectPixels(const TBitmap& actual, Expected expected, const std::string& what) {
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x) {
      const TColor want = expected(x, y);
      const TColor got = actual.Pixel(x, y);
      if (got == want) continue;
      if (wrong++ == 0)
        first << " first at (" << x << ", " << y << "): got " << std::hex << got << " want "
              << want;
    }
  EXPECT_EQ(wrong, 0) << what << first.str();
}

inline TRect ToCanvas(const CanvasSetup& s, const TRect& r) {
  return r.Offset(-s.Origin.X, -s.Origin.Y);
}

}  // namespace raster_test
