// The pointing hand as a Windows .cur file, read field by field: what LoadCursor on every Windows
// needs, and a hot spot where the finger's tip is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

int Le16(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
long Le32(const Bytes& b, std::size_t at) {
  return static_cast<long>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                           (static_cast<unsigned>(b[at + 3]) << 24));
}

class HandCursorTest : public ::testing::Test {
 protected:
  static const Bytes& File() {
    static const Bytes bytes = [] {
      std::ifstream in(std::string(TAVRINOR_ARTWORK_DIR) + "/hand.cur", std::ios::binary);
      return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
  }
  static constexpr std::size_t kHeader = 22;  // CURSORDIR + one entry
  static constexpr std::size_t kColours = kHeader + 40;
  static constexpr std::size_t kXor = kColours + 2 * 4;
  static constexpr std::size_t kAnd = kXor + 32 * 4;

  // Rows are stored bottom-up, one bit a pixel, four bytes a row.
  static bool Bit(std::size_t plane, int x, int y) {
    return (File()[plane + static_cast<std::size_t>(31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1;
  }
  static bool Opaque(int x, int y) { return !Bit(kAnd, x, y); }
};

TEST_F(HandCursorTest, DirectoryAndHeaderDescribeOneMonochrome32x32Cursor) {
  ASSERT_EQ(File().size(), kAnd + 32 * 4);
  EXPECT_EQ(Le16(File(), 0), 0);
  EXPECT_EQ(Le16(File(), 2), 2);  // cursor
  EXPECT_EQ(Le16(File(), 4), 1);  // one image
  EXPECT_EQ(File()[6], 32);
  EXPECT_EQ(File()[7], 32);
  EXPECT_EQ(Le32(File(), 14), static_cast<long>(File().size() - kHeader));
  EXPECT_EQ(Le32(File(), 18), static_cast<long>(kHeader));
  EXPECT_EQ(Le32(File(), kHeader), 40);
  EXPECT_EQ(Le32(File(), kHeader + 4), 32);
  EXPECT_EQ(Le32(File(), kHeader + 8), 64);  // colour rows and mask rows
  EXPECT_EQ(Le16(File(), kHeader + 12), 1);
  EXPECT_EQ(Le16(File(), kHeader + 14), 1);  // one bit per pixel
  EXPECT_EQ(Le32(File(), kColours) & 0xFFFFFF, 0x000000);
  EXPECT_EQ(Le32(File(), kColours + 4) & 0xFFFFFF, 0xFFFFFF);
}

TEST_F(HandCursorTest, HotSpotIsTheTopmostOpaquePixel) {
  const int hotX = Le16(File(), 10), hotY = Le16(File(), 12);
  ASSERT_LT(hotX, 32);
  ASSERT_LT(hotY, 32);
  EXPECT_TRUE(Opaque(hotX, hotY));
  for (int y = 0; y < hotY; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_FALSE(Opaque(x, y)) << x << "," << y;
}

TEST_F(HandCursorTest, SeeThroughPixelsInvertNothing) {
  // AND 1 with XOR 1 would invert the screen: a cursor of black, white and see-through only.
  int opaque = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (Opaque(x, y))
        ++opaque;
      else
        EXPECT_FALSE(Bit(kXor, x, y)) << x << "," << y;
    }
  EXPECT_GT(opaque, 100);  // a hand, not a speck
}

}  // namespace
