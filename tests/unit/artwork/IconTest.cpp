// The program icon as a Windows .ico file, read field by field, and as the generator's image.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

int Le16(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
long Le32(const Bytes& b, std::size_t at) {
  return static_cast<long>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                           (static_cast<unsigned>(b[at + 3]) << 24));
}

class IconTest : public ::testing::Test {
 protected:
  static const Bytes& File() {
    static const Bytes bytes = [] {
      std::ifstream in(std::string(TAVRINOR_ARTWORK_DIR) + "/icon.ico", std::ios::binary);
      return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
  }
  static constexpr std::size_t kHeader = 22;  // ICONDIR + one entry
  static constexpr std::size_t kPalette = kHeader + 40;
  static constexpr std::size_t kPixels = kPalette + 256 * 4;
  static constexpr std::size_t kMask = kPixels + 32 * 32;

  // Bottom-up rows in the file.
  static int Index(int x, int y) {
    return File()[kPixels + static_cast<std::size_t>(31 - y) * 32 + x];
  }
  static bool Transparent(int x, int y) {
    return (File()[kMask + static_cast<std::size_t>(31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1;
  }
};

TEST_F(IconTest, DirectoryHoldsOne32x32ImageOf256Colours) {
  ASSERT_EQ(File().size(), kMask + 32 * 4);
  EXPECT_EQ(Le16(File(), 0), 0);
  EXPECT_EQ(Le16(File(), 2), 1);  // icon
  EXPECT_EQ(Le16(File(), 4), 1);  // one image
  EXPECT_EQ(File()[6], 32);
  EXPECT_EQ(File()[7], 32);
  EXPECT_EQ(File()[8], 0);  // 256 colours
  EXPECT_EQ(Le16(File(), 12), 8);
  EXPECT_EQ(Le32(File(), 14), static_cast<long>(File().size() - kHeader));
  EXPECT_EQ(Le32(File(), 18), static_cast<long>(kHeader));
}

TEST_F(IconTest, BitmapHeaderDescribesColourAndMaskRows) {
  EXPECT_EQ(Le32(File(), kHeader), 40);
  EXPECT_EQ(Le32(File(), kHeader + 4), 32);
  EXPECT_EQ(Le32(File(), kHeader + 8), 64);  // colour rows plus mask rows
  EXPECT_EQ(Le16(File(), kHeader + 12), 1);
  EXPECT_EQ(Le16(File(), kHeader + 14), 8);
  EXPECT_EQ(Le32(File(), kHeader + 16), 0);  // uncompressed
}

TEST_F(IconTest, UsesAtMost256ColoursAndSeeThroughPixelsAreBlack) {
  std::set<long> colours;
  int transparent = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::size_t entry = kPalette + static_cast<std::size_t>(Index(x, y)) * 4;
      const long rgb = Le32(File(), entry) & 0xFFFFFF;
      if (Transparent(x, y)) {
        ++transparent;
        EXPECT_EQ(rgb, 0) << x << "," << y;
      } else {
        colours.insert(rgb);
      }
    }
  EXPECT_LE(colours.size(), 255u);
  EXPECT_GT(colours.size(), 16u) << "the emblem should be shaded, not flat";
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 32 * 32 / 2);
}

TEST_F(IconTest, EmblemOnTransparentGround) {
  // The corners are ground, the centre is emblem.
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
    EXPECT_TRUE(Transparent(x, y));
  }
  EXPECT_FALSE(Transparent(16, 16));
  EXPECT_FALSE(Transparent(15, 15));
}

TEST_F(IconTest, EmblemIsGold) {
  // Visible pixels are warm (red above green above blue), and many are bright gold.
  int warm = 0, bright = 0, visible = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (Transparent(x, y)) continue;
      ++visible;
      const long rgb = Le32(File(), kPalette + static_cast<std::size_t>(Index(x, y)) * 4);
      const int b = rgb & 0xFF, g = (rgb >> 8) & 0xFF, r = (rgb >> 16) & 0xFF;
      warm += r >= g && g >= b;
      bright += r > 200 && g > 140 && b < g;
    }
  EXPECT_EQ(warm, visible);
  EXPECT_GT(bright, visible / 4);
}

TEST_F(IconTest, FileMatchesTheGeneratedImage) {
  const TMaskedImage icon = TArtwork::Icon();
  ASSERT_EQ(icon.Image.PixelFormat(), pf8bit);
  ASSERT_EQ(icon.Image.Palette().size(), 256u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(icon.Image.ScanLine(y)[x], Index(x, y));
      EXPECT_EQ(icon.SeeThrough(x, y), Transparent(x, y));
    }
}
}  // namespace
