/*
 * Works out the pixels a skinned button should show and compares them with a window's bitmap. The
 * picture overload of ExpectedButton only shifts coordinates by the origin; the ground overload
 * composes strip, ground and caption into a new bitmap. CompareArea then reports mismatches as
 * text a test can print.
 */
#include "ExpectedButton.h"

#include <sstream>

#include "LauncherDescription.h"

namespace {

constexpr int kRoundWidth = 15;

// The strip column that ends up in button column x.
int StripColumn(int x) {
  const int lastMiddle = kButtonWidth - kRoundWidth;  // 135: the last pass's first column
  if (x < kRoundWidth) return x;
  // Columns 15 to 135 all take strip column 16, 136 takes 17, and 137 is the first to reach the
  // end cap.
  if (x <= lastMiddle) return kRoundWidth + 1;
  if (x == lastMiddle + 1) return kRoundWidth + 2;
  return x - (kButtonWidth - TSkinStrip::kWidth);  // the right end cap, drawn flush right
}

std::string Describe(TColor c) {
  std::ostringstream s;
  s << "(" << GetRValue(c) << "," << GetGValue(c) << "," << GetBValue(c) << ")";
  return s.str();
}

}  // namespace

TPoint CaptionCorner(TFontEngine& engine, const std::string& caption) {
  // An extent of 41 x 13 gives (75 - 20, 10 - 6) = (55, 4); a caption wider than the button gives
  // a negative X.
  const TTextExtent extent = engine.Measure(WindowFont(), caption);
  // Round(150 / 2) and Round(20 / 2) are exact; the text extent halves with truncation.
  return {kButtonWidth / 2 - extent.Width / 2, kButtonHeight / 2 - extent.Height / 2};
}

TBitmap ExpectedButton(const TSkinStrip& strip, const TReferencePicture& picture,
                       TFontEngine& engine, const std::string& caption, TPoint origin, int band,
                       TColor captionRgb) {
  return ExpectedButton(
      strip, [&](int x, int y) { return picture.Pixel(origin.X + x, origin.Y + y); }, engine,
      caption, band, captionRgb);
}

TBitmap ExpectedButton(const TSkinStrip& strip, const std::function<TColor(int, int)>& ground,
                       TFontEngine& engine, const std::string& caption, int band,
                       TColor captionRgb) {
  TBitmap expected(kButtonWidth, kButtonHeight, pf24bit);
  for (int y = 0; y < kButtonHeight; ++y)
    for (int x = 0; x < kButtonWidth; ++x) {
      const int sx = StripColumn(x);
      // The ground is asked for the button's own x, not for the strip column sx.
      expected.SetPixel(
          x, y, strip.BandSeeThrough(band, sx, y) ? ground(x, y) : strip.BandPixel(band, sx, y));
    }
  const TPoint corner = CaptionCorner(engine, caption);
  engine.Draw(WindowFont(), caption, expected, corner.X, corner.Y, expected.BoundsRect(),
              captionRgb);
  return expected;
}

std::string CompareArea(const TBitmap& screen, TPoint origin, const TBitmap& expected) {
  int differing = 0;
  std::string first;
  // The loops follow the size of expected, so nothing outside that area is compared and an empty
  // bitmap counts as equal.
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      const TColor want = expected.Pixel(x, y);
      const TColor got = screen.Pixel(origin.X + x, origin.Y + y);
      if (want == got) continue;
      // Counts each mismatch but describes only the first in row order.
      if (differing++ == 0)
        first = "at (" + std::to_string(x) + "," + std::to_string(y) +
                ") of the area: " + Describe(got) + " instead of " + Describe(want);
    }
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ, first " + first;
}
