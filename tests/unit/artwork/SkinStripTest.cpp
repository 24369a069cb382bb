// The skin strip against the design: geometry, outline, band colours, the repeated middle.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "SkinStrip.h"

namespace {
constexpr int kW = 60, kH = 80, kBand = 20;

struct Rgb {
  int R, G, B;
  bool operator==(const Rgb& o) const { return R == o.R && G == o.G && B == o.B; }
  bool operator<(const Rgb& o) const { return R != o.R ? R < o.R : (G != o.G ? G < o.G : B < o.B); }
};

Rgb At(const TBitmap& b, int x, int y) {
  const TColor c = b.Pixel(x, y);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}
double Luma(const Rgb& c) {
  return 0.299 * c.R + 0.587 * c.G + 0.114 * c.B;
}

struct BandDesign {
  const char* Name;
  Rgb Side, Top, Bottom, Mean;
  bool Highlight;
};

// The band table of the button design.
const std::array<BandDesign, 4> kBands = {{
    {"normal", {115, 41, 24}, {115, 41, 24}, {107, 24, 0}, {237, 199, 113}, true},
    {"hot", {66, 16, 0}, {99, 24, 0}, {49, 8, 0}, {226, 181, 81}, true},
    {"pressed", {57, 8, 0}, {115, 41, 24}, {82, 16, 0}, {206, 133, 10}, false},
    {"disabled", {107, 107, 107}, {148, 148, 148}, {99, 99, 99}, {219, 219, 219}, true},
}};

class SkinStripTest : public ::testing::TestWithParam<int> {
 protected:
  // Generated once; the generator is a pure function.
  static const TMaskedImage& Strip() {
    static const TMaskedImage strip = TArtwork::SkinStrip();
    return strip;
  }
  static bool Clear(int x, int y) { return Strip().SeeThrough(x, y); }
  int Band() const { return GetParam(); }
  int Y(int row) const { return Band() * kBand + row; }
  Rgb Pixel(int x, int row) const { return At(Strip().Image, x, Y(row)); }
};

TEST_F(SkinStripTest, IsSixtyByEightyWithMaskOfTheSameSize) {
  EXPECT_EQ(Strip().Image.Width(), kW);
  EXPECT_EQ(Strip().Image.Height(), kH);
  EXPECT_EQ(Strip().Image.PixelFormat(), pf24bit);
  EXPECT_EQ(Strip().Mask.Width(), kW);
  EXPECT_EQ(Strip().Mask.Height(), kH);
}

TEST_F(SkinStripTest, HasExactly127SeeThroughPixelsAllInCornersAndBlackBeneath) {
  int count = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const TColor m = Strip().Mask.Pixel(x, y);
      ASSERT_TRUE(m == clWhite || m == clBlack) << "mask is not one-bit at " << x << "," << y;
      if (!Clear(x, y)) continue;
      ++count;
      const int row = y % kBand;
      const int fromSide = std::min(x, kW - 1 - x);
      const int fromEdgeRow = std::min(row, kBand - 1 - row);
      EXPECT_LT(fromSide, 5) << x << "," << y;
      EXPECT_LT(fromEdgeRow, 4) << x << "," << y;
      EXPECT_EQ(Strip().Image.Pixel(x, y), clBlack) << x << "," << y;
    }
  EXPECT_EQ(count, 127);
}

TEST_F(SkinStripTest, CornersAreStairStepsTowardsTheEdge) {
  // Within a corner, each row cuts no deeper than the row nearer the band's edge.
  for (int y = 0; y < kH; ++y) {
    const int row = y % kBand;
    if (row >= 4 && row < kBand - 4) continue;
    const int towardsEdge = row < kBand / 2 ? y - 1 : y + 1;
    for (int x = 0; x < kW; ++x)
      if (Clear(x, y) && row != 0 && row != kBand - 1) {
        EXPECT_TRUE(Clear(x, towardsEdge)) << x << "," << y;
      }
    // Each corner is one run from the side.
    for (int x = 1; x < kW / 2; ++x)
      if (Clear(x, y)) {
        EXPECT_TRUE(Clear(x - 1, y)) << x << "," << y;
      }
    for (int x = kW - 2; x >= kW / 2; --x)
      if (Clear(x, y)) {
        EXPECT_TRUE(Clear(x + 1, y)) << x << "," << y;
      }
  }
}

TEST_F(SkinStripTest, NoVisiblePixelHasTheSkinKeyColour) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (!Clear(x, y)) {
        EXPECT_NE(Strip().Image.Pixel(x, y), RGB(70, 95, 135)) << x << "," << y;
      }
}

TEST_P(SkinStripTest, OutlineColoursOnTopBottomAndSides) {
  const BandDesign& d = kBands[static_cast<std::size_t>(Band())];
  for (int x = 0; x < kW; ++x) {
    if (!Clear(x, Y(0))) {
      EXPECT_EQ(Pixel(x, 0), d.Top) << d.Name << " top, x " << x;
    }
    if (!Clear(x, Y(kBand - 1))) {
      EXPECT_EQ(Pixel(x, kBand - 1), d.Bottom) << d.Name << " bottom, x " << x;
    }
  }
  for (int row = 1; row < kBand - 1; ++row)
    for (int x : {0, kW - 1})
      if (!Clear(x, Y(row))) {
        EXPECT_EQ(Pixel(x, row), d.Side) << d.Name << " side, row " << row;
      }
}

TEST_P(SkinStripTest, OutlineFollowsTheRoundedCorners) {
  // Every visible pixel that touches a see-through one is dark outline, never body.
  const BandDesign& d = kBands[static_cast<std::size_t>(Band())];
  for (int row = 1; row < kBand - 1; ++row)
    for (int x = 1; x < kW - 1; ++x) {
      if (Clear(x, Y(row))) continue;
      const bool edge = Clear(x - 1, Y(row)) || Clear(x + 1, Y(row)) || Clear(x, Y(row - 1)) ||
                        Clear(x, Y(row + 1));
      if (edge) {
        const Rgb c = Pixel(x, row);
        EXPECT_TRUE(c == d.Side || c == d.Top || c == d.Bottom)
            << d.Name << " at " << x << "," << row;
      }
    }
}

TEST_P(SkinStripTest, MeanOfVisiblePixelsMatchesTheDesignWithinFourLevels) {
  const BandDesign& d = kBands[static_cast<std::size_t>(Band())];
  long r = 0, g = 0, b = 0, n = 0;
  for (int row = 0; row < kBand; ++row)
    for (int x = 0; x < kW; ++x)
      if (!Clear(x, Y(row))) {
        const Rgb c = Pixel(x, row);
        r += c.R, g += c.G, b += c.B, ++n;
      }
  ASSERT_GT(n, 0);
  EXPECT_NEAR(static_cast<double>(r) / n, d.Mean.R, 4.0) << d.Name;
  EXPECT_NEAR(static_cast<double>(g) / n, d.Mean.G, 4.0) << d.Name;
  EXPECT_NEAR(static_cast<double>(b) / n, d.Mean.B, 4.0) << d.Name;
}

TEST_P(SkinStripTest, MiddleColumnsHoldOneColourPerRowWithAFineDither) {
  for (int row = 0; row < kBand; ++row) {
    std::set<Rgb> shades;
    for (int x = 15; x <= 44; ++x) shades.insert(Pixel(x, row));
    EXPECT_LE(shades.size(), 4u) << "band " << Band() << " row " << row;
    for (const Rgb& a : shades)
      for (const Rgb& c : shades) {
        const int spread =
            std::max({std::abs(a.R - c.R), std::abs(a.G - c.G), std::abs(a.B - c.B)});
        EXPECT_LE(spread, 4) << "band " << Band() << " row " << row;
      }
  }
}

TEST_P(SkinStripTest, GreyBandIsGreyAndOthersAreNot) {
  bool allGrey = true;
  for (int row = 0; row < kBand; ++row)
    for (int x = 0; x < kW; ++x) {
      const Rgb c = Pixel(x, row);
      allGrey = allGrey && c.R == c.G && c.G == c.B;
    }
  EXPECT_EQ(allGrey, Band() == 3);
}

double RowLuma(const TBitmap& image, int y) {
  double sum = 0;
  for (int x = 15; x <= 44; ++x) sum += Luma(At(image, x, y));
  return sum / 30.0;
}

TEST_P(SkinStripTest, PaleHighlightInTheThirdRowExceptWhenPressed) {
  const BandDesign& d = kBands[static_cast<std::size_t>(Band())];
  const double above = RowLuma(Strip().Image, Y(1));
  const double line = RowLuma(Strip().Image, Y(2));
  const double below = RowLuma(Strip().Image, Y(3));
  if (d.Highlight) {
    EXPECT_GT(line, above + 10) << d.Name;
    EXPECT_GT(line, below + 10) << d.Name;
    EXPECT_GT(line, 235) << d.Name;
  } else {
    EXPECT_LE(line, below + 2) << d.Name;
    EXPECT_LT(line, 150) << d.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, SkinStripTest, ::testing::Values(0, 1, 2, 3));

// The body colours the design names, at the rows it names them for (rows counted inside the
// band). A colour named for a range of rows on the way from one to another ("through gold")
// must be the colour of one row of that range; the others of every row of theirs.
struct TNamedColour {
  const char* What;
  int Band;
  int FirstRow;
  int LastRow;
  bool EveryRow;
  Rgb Colour;
};
const TNamedColour kNamedColours[] = {
    {"normal: pale highlight in the third row", 0, 2, 2, true, {255, 255, 239}},
    {"normal: saturated gold below it", 0, 3, 3, true, {255, 189, 0}},
    {"normal: cream", 0, 16, 17, true, {255, 255, 247}},
    {"hot: highlight in the third row", 1, 2, 2, true, {255, 247, 222}},
    {"hot: orange-gold below it", 1, 3, 3, true, {214, 140, 0}},
    {"hot: through gold", 1, 4, 15, false, {255, 206, 57}},
    {"hot: cream", 1, 16, 17, true, {255, 255, 247}},
    {"pressed: dark orange-brown", 2, 3, 5, true, {173, 74, 0}},
    {"pressed: lightening to gold", 2, 13, 17, false, {255, 189, 0}},
    {"pressed: and to light gold", 2, 13, 17, false, {255, 214, 82}},
    {"disabled: white in the third row", 3, 2, 2, true, {255, 255, 255}},
    {"disabled: light grey below it", 3, 3, 3, true, {198, 198, 198}},
    {"disabled: lightening to white", 3, 14, 17, true, {255, 255, 255}},
};

Rgb RowColour(int band, int row) {
  const TColor c = TSkinStrip::RowColor(band * kBand + row);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

TEST_F(SkinStripTest, BodyRowsHoldTheNamedColoursExactly) {
  for (const TNamedColour& named : kNamedColours) {
    int holding = 0;
    for (int row = named.FirstRow; row <= named.LastRow; ++row) {
      const Rgb c = RowColour(named.Band, row);
      holding += c == named.Colour;
      if (named.EveryRow) {
        EXPECT_EQ(c, named.Colour)
            << named.What << ", row " << row << ": (" << c.R << "," << c.G << "," << c.B << ")";
      }
    }
    EXPECT_GT(holding, 0) << named.What;
  }
}

// The stored pixels are those row colours: every body pixel of the columns a button repeats
// (15 to 44) is its row's colour moved by the dither one level down, up or not at all, on all
// three channels alike (clamped to 0..255), and each row shows its colour itself somewhere.
TEST_F(SkinStripTest, BodyPixelsAreTheirRowColourWithinTheDither) {
  const auto clamped = [](int v) { return std::clamp(v, 0, 255); };
  for (int band = 0; band < 4; ++band)
    for (int row = 1; row < kBand - 1; ++row) {
      const Rgb c = RowColour(band, row);
      bool shown = false;
      for (int x = 15; x <= 44; ++x) {
        const Rgb p = At(Strip().Image, x, band * kBand + row);
        shown = shown || p == c;
        bool withinDither = false;
        for (const int step : {-1, 0, 1})
          withinDither = withinDither ||
                         p == Rgb{clamped(c.R + step), clamped(c.G + step), clamped(c.B + step)};
        EXPECT_TRUE(withinDither) << "band " << band << " row " << row << " column " << x;
      }
      EXPECT_TRUE(shown) << "band " << band << " row " << row;
    }
}

TEST_F(SkinStripTest, PressedBandIsDarkOnTopLighterBelowAndDarkerAtBothEnds) {
  const int top = 2 * kBand;
  EXPECT_LT(RowLuma(Strip().Image, top + 4), RowLuma(Strip().Image, top + 14) - 60);
  auto mean = [&](int x0, int x1) {
    double sum = 0;
    int n = 0;
    for (int row = 1; row < kBand - 1; ++row)
      for (int x = x0; x <= x1; ++x)
        if (!Clear(x, top + row)) sum += Luma(At(Strip().Image, x, top + row)), ++n;
    return sum / n;
  };
  const double middle = mean(15, 44);
  EXPECT_LT(mean(1, 13), middle - 15);
  EXPECT_LT(mean(46, 58), middle - 15);
  // The darkening stays inside the end caps: column 14 and 45 are like the middle.
  EXPECT_NEAR(mean(14, 14), middle, 3.0);
  EXPECT_NEAR(mean(45, 45), middle, 3.0);
}

TEST_F(SkinStripTest, OtherBandsAreNotDarkenedAtTheEnds) {
  for (int band : {0, 1, 3})
    for (int row = 1; row < kBand - 1; ++row) {
      const int y = band * kBand + row;
      const double middle = RowLuma(Strip().Image, y);
      for (int x = 5; x < 15; ++x) {
        EXPECT_NEAR(Luma(At(Strip().Image, x, y)), middle, 3.0) << band << "," << row << "," << x;
      }
    }
}

std::vector<std::uint8_t> ReadPng(const std::string& path, png_uint_32 format, int& w, int& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = format;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return pixels;
}

TEST_F(SkinStripTest, BuildLeavesTheStripAsColourAndMaskPngs) {
  int w = 0, h = 0;
  const auto rgb =
      ReadPng(std::string(TAVRINOR_ARTWORK_DIR) + "/skin-strip.png", PNG_FORMAT_RGB, w, h);
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(kW * kH * 3));
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  int mw = 0, mh = 0;
  const auto mask =
      ReadPng(std::string(TAVRINOR_ARTWORK_DIR) + "/skin-strip-mask.png", PNG_FORMAT_GRAY, mw, mh);
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(kW * kH));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kW + x;
      const Rgb file{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
      EXPECT_EQ(file, At(Strip().Image, x, y)) << x << "," << y;
      EXPECT_EQ(mask[i] == 255, Clear(x, y)) << x << "," << y;
      EXPECT_TRUE(mask[i] == 0 || mask[i] == 255);
    }
}
}  // namespace
