// The row loops under the canvas test many pixels at once and copy what lies between the
// see-through ones. Rows of every length around the block size, with see-through pixels at
// block edges, at the ends and nowhere, must come out as the one-pixel-at-a-time rule says.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PixelRows.h"

namespace {

// Each channel lies above 60, the highest value Pixels() produces, so no filler pixel can pass for
// the key.
constexpr TColor kKey = RGB(70, 95, 135);

// Length 0 must leave everything untouched; 60 and 150 end in part blocks of 12 and 6 pixels after
// 3 and 9 full blocks of 16.
const int kLengths[] = {0, 1, 2, 5, 15, 16, 17, 31, 32, 33, 47, 48, 49, 60, 64, 150};

// Which pixels of a row of `n` are see-through, by name.
struct Layout {
  const char* Name;
  // Takes the row length as well, so a layout can count from the right end.
  std::function<bool(int i, int n)> SeeThrough;
};

// Short rows need no special case: an index such as n - 17 goes negative and matches no pixel, and
// with n = 5 "rounded ends" covers the whole row.
const Layout kLayouts[] = {
    {"none", [](int, int) { return false; }},
    {"all", [](int, int) { return true; }},
    {"first", [](int i, int) { return i == 0; }},
    {"last", [](int i, int n) { return i == n - 1; }},
    {"block edges", [](int i, int) { return i % 16 == 15 || i % 16 == 0; }},
    {"last block overlap", [](int i, int n) { return i == n - 16 || i == n - 17 || i == n - 2; }},
    {"every third", [](int i, int) { return i % 3 == 1; }},
    {"rounded ends", [](int i, int n) { return i < 3 || i >= n - 3; }},
};

// Bytes that tell every pixel apart and never equal the key by accident.
std::vector<std::uint8_t> Pixels(int n, int seed) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(n) * 3);
  // Values stay within 1 to 60, and as 7 shares no factor with 60 the pattern repeats only after
  // 60 bytes, or 20 pixels. Seed 1 starts 14, 21, 28.
  for (std::size_t b = 0; b < row.size(); ++b)
    row[b] = static_cast<std::uint8_t>(1 + (b * 7 + static_cast<std::size_t>(seed) * 13) % 60);
  return row;
}

// Bytes go in blue, green, red order, so kKey is stored as 135, 95, 70. The caller keeps i inside
// the row.
void PutColor(std::vector<std::uint8_t>& row, int i, TColor c) {
  row[3 * i] = static_cast<std::uint8_t>(GetBValue(c));
  row[3 * i + 1] = static_cast<std::uint8_t>(GetGValue(c));
  row[3 * i + 2] = static_cast<std::uint8_t>(GetRValue(c));
}

// The target plus a guard pixel on each side that no call may touch.
struct Target {
  // Byte k of the row proper is 1 + (7k + 48) % 60, while sources with seeds 1, 2 and 3 have 13,
  // 26 and 39 in place of 48. Source and target therefore differ at every byte, and a pixel
  // wrongly copied or wrongly left shows.
  explicit Target(int n) : bytes(Pixels(n + 2, 99)) {}
  // Skips the left guard pixel; the pointer is good only while this Target lives.
  std::uint8_t* Row() { return bytes.data() + 3; }
  std::vector<std::uint8_t> bytes;
};

// The pixel that should end up at i: the source where opaque, the old target pixel elsewhere.
std::vector<std::uint8_t> Expected(const std::vector<std::uint8_t>& before,
                                   const std::vector<std::uint8_t>& from, int n,
                                   const std::function<bool(int)>& seeThrough) {
  // Starting from the old bytes makes the guards part of the comparison. Only the target index is
  // shifted by the guard: pixel 2 goes from bytes 6-8 to bytes 9-11.
  std::vector<std::uint8_t> want = before;
  for (int i = 0; i < n; ++i)
    if (!seeThrough(i))
      for (int c = 0; c < 3; ++c) want[3 + 3 * i + c] = from[3 * i + c];
  return want;
}

TEST(PixelRows, ColourKeyedCopyTakesEveryPixelButTheKey) {
  for (const int n : kLengths)
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(std::string(layout.Name) + ", " + std::to_string(n) + " pixels");
      std::vector<std::uint8_t> from = Pixels(n, 1);
      for (int i = 0; i < n; ++i) {
        if (layout.SeeThrough(i, n)) {
          PutColor(from, i, kKey);
        } else if (i % 4 == 2) {
          // One channel off the key, in turn each: drawn.
          const TColor near[] = {RGB(71, 95, 135), RGB(70, 94, 135), RGB(70, 95, 136)};
          // Pixels 2, 6 and 10 get the red, green and blue near miss, and 14 starts over with red,
          // so a test that ignores one channel is caught.
          PutColor(from, i, near[(i / 4) % 3]);
        }
      }
      Target target(n);
      const std::vector<std::uint8_t> before = target.bytes;
      // The source is passed a second time as the mask, so its own colours decide. With a single
      // row, all strides are 0.
      pixel_rows::CopyUnlessColor(target.Row(), 0, from.data(), 0, from.data(), 0, n, 1, kKey);
      EXPECT_EQ(target.bytes,
                Expected(before, from, n, [&](int i) { return layout.SeeThrough(i, n); }));
    }
}

TEST(PixelRows, MarkingAColourMarksExactlyItsPixels) {
  for (const int n : kLengths)
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(std::string(layout.Name) + ", " + std::to_string(n) + " pixels");
      std::vector<std::uint8_t> row = Pixels(n, 2);
      const TColor near[] = {RGB(71, 95, 135), RGB(70, 94, 135), RGB(70, 95, 136)};
      for (int i = 0; i < n; ++i)
        if (layout.SeeThrough(i, n))
          PutColor(row, i, kKey);
        else if (i % 4 == 2)
          PutColor(row, i, near[(i / 4) % 3]);
      // A guard byte on each side that no call may touch.
      std::vector<std::uint8_t> marks(static_cast<std::size_t>(n) + 2, 0x5A);
      // Starts one byte in, past the left guard mark.
      pixel_rows::MarkColor(row.data(), n, kKey, marks.data() + 1);
      std::vector<std::uint8_t> want(marks.size(), 0x5A);
      // A mark must be exactly 1 or 0, not just non-zero, and near misses count as 0.
      for (int i = 0; i < n; ++i) want[1 + i] = layout.SeeThrough(i, n) ? 1 : 0;
      EXPECT_EQ(marks, want);
    }
}

TEST(PixelRows, MaskRowOfWhitePixelsDecidesWhatIsCopied) {
  for (const int n : kLengths)
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(std::string(layout.Name) + ", " + std::to_string(n) + " pixels");
      const std::vector<std::uint8_t> from = Pixels(n, 2);
      std::vector<std::uint8_t> mask(static_cast<std::size_t>(n) * 3, 0);
      // Opaque mask pixels alternate between black and a white that is one step short in blue, so
      // only full white may hold a pixel back.
      for (int i = 0; i < n; ++i)
        PutColor(mask, i,
                 layout.SeeThrough(i, n) ? clWhite
                 : i % 2 == 0            ? RGB(255, 255, 254)
                                         : clBlack);
      Target target(n);
      const std::vector<std::uint8_t> before = target.bytes;
      pixel_rows::CopyUnlessColor(target.Row(), 0, from.data(), 0, mask.data(), 0, n, 1, clWhite);
      EXPECT_EQ(target.bytes,
                Expected(before, from, n, [&](int i) { return layout.SeeThrough(i, n); }));
    }
}

TEST(PixelRows, EightBitMaskWithOneOrSeveralSeeThroughValues) {
  // Indexed by the mask byte; true means see-through. 200 lies above 127, so a lookup through a
  // signed byte would miss its entry.
  std::array<bool, 256> twoValues{};
  twoValues[1] = true;
  twoValues[200] = true;
  for (const int n : kLengths)
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(std::string(layout.Name) + ", " + std::to_string(n) + " pixels");
      const std::vector<std::uint8_t> from = Pixels(n, 3);
      std::vector<std::uint8_t> mask(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i)
        mask[i] = layout.SeeThrough(i, n) ? (i % 2 == 0 ? 1 : 200) : (i % 3 == 0 ? 2 : 0);
      const auto seeThrough = [&](int i) { return layout.SeeThrough(i, n); };

      // One value: only 1 is see-through, so 200 is drawn.
      Target one(n);
      const std::vector<std::uint8_t> before = one.bytes;
      pixel_rows::CopyUnlessIndex(one.Row(), 0, from.data(), 0, mask.data(), 0, n, 1, 1);
      // Reads the mask instead of the layout, because odd see-through pixels hold 200, which this
      // call must draw.
      EXPECT_EQ(one.bytes, Expected(before, from, n, [&](int i) { return mask[i] == 1; }));

      // A Target's bytes depend on n alone, so `before` holds for this one too.
      Target several(n);
      pixel_rows::CopyUnlessIndexIn(several.Row(), from.data(), mask.data(), n, twoValues);
      EXPECT_EQ(several.bytes, Expected(before, from, n, seeThrough));
    }
}

// A whole image in one call: three rows, each pointer moving on by a stride of its own, the
// target's wider than a row so that the bytes between its rows show any stray write.
TEST(PixelRows, SeveralRowsMoveEachPointerByItsStride) {
  constexpr int kRows = 3;
  for (const int n : {5, 16, 33, 60}) {
    SCOPED_TRACE(std::to_string(n) + " pixels a row");
    // Three different strides, for n = 5 17, 22 and 8 bytes, so a pointer moved by another's
    // stride lands on wrong bytes.
    const int fromStride = n * 3 + 2;
    const int toStride = n * 3 + 7;
    const int maskStride = n + 3;
    // The pattern shifts by one pixel per row, so a mask row used twice shows up.
    const auto seeThrough = [](int i, int row) { return (i + row) % 5 == 0; };
    // Pixels() counts in pixels: for n = 5 this gives 18 pixels, 54 bytes, enough for three
    // strides of 17.
    std::vector<std::uint8_t> from = Pixels(fromStride * kRows / 3 + 1, 4);
    std::vector<std::uint8_t> keyed = from;  // the key where see-through
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride) * kRows, 0);
    for (int row = 0; row < kRows; ++row)
      for (int i = 0; i < n; ++i) {
        if (!seeThrough(i, row)) continue;
        mask[row * maskStride + i] = 1;
        keyed[row * fromStride + 3 * i] = static_cast<std::uint8_t>(GetBValue(kKey));
        keyed[row * fromStride + 3 * i + 1] = static_cast<std::uint8_t>(GetGValue(kKey));
        keyed[row * fromStride + 3 * i + 2] = static_cast<std::uint8_t>(GetRValue(kKey));
      }
    const std::vector<std::uint8_t> before = Pixels(toStride * kRows / 3 + 1, 5);
    // Bytes between the target rows keep their old values here, so a write past a row's end fails
    // the comparison.
    const auto expected = [&](const std::vector<std::uint8_t>& source) {
      std::vector<std::uint8_t> want = before;
      for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < n; ++i)
          if (!seeThrough(i, row))
            for (int c = 0; c < 3; ++c)
              want[row * toStride + 3 * i + c] = source[row * fromStride + 3 * i + c];
      return want;
    };

    std::vector<std::uint8_t> masked = before;
    pixel_rows::CopyUnlessIndex(masked.data(), toStride, from.data(), fromStride, mask.data(),
                                maskStride, n, kRows, 1);
    EXPECT_EQ(masked, expected(from)) << "8-bit mask";

    std::vector<std::uint8_t> copied = before;
    // The keyed image is both source and mask, hence fromStride twice.
    pixel_rows::CopyUnlessColor(copied.data(), toStride, keyed.data(), fromStride, keyed.data(),
                                fromStride, n, kRows, kKey);
    EXPECT_EQ(copied, expected(keyed)) << "colour key";
  }
}

TEST(PixelRows, FillWritesTheColourOverExactlyTheCount) {
  for (const int n : kLengths)
    for (const TColor color : {kKey, clWhite, clBlack, RGB(1, 2, 3)}) {
      SCOPED_TRACE(std::to_string(n) + " pixels of " + std::to_string(color));
      Target target(n);
      std::vector<std::uint8_t> want = target.bytes;
      for (int i = 0; i < n; ++i) {
        // RGB(1, 2, 3) must come out as 3, 2, 1; white and black alone would not reveal a swapped
        // order.
        want[3 + 3 * i] = static_cast<std::uint8_t>(GetBValue(color));
        want[3 + 3 * i + 1] = static_cast<std::uint8_t>(GetGValue(color));
        want[3 + 3 * i + 2] = static_cast<std::uint8_t>(GetRValue(color));
      }
      pixel_rows::Fill(target.Row(), n, color);
      EXPECT_EQ(target.bytes, want);
    }
}

TEST(PixelRows, NarrowCopyMovesOnlyItsColumns) {
  constexpr int kStride = 40;
  constexpr int kRows = 5;
  // Widths of 1 to 5 and 8 pixels, at three bytes each.
  for (const int bytes : {3, 6, 9, 12, 15, 24}) {
    SCOPED_TRACE(std::to_string(bytes) + " bytes a row");
    std::vector<std::uint8_t> from(kStride * kRows);
    // The 200 bytes run from 0 to 199, all distinct and none equal to the 0xEE background.
    for (std::size_t b = 0; b < from.size(); ++b) from[b] = static_cast<std::uint8_t>(b);
    std::vector<std::uint8_t> to(kStride * kRows, 0xEE);
    // Source and target start at different columns, and one row fewer than the buffer holds is
    // asked for, so the last row must stay 0xEE.
    pixel_rows::CopyNarrow(to.data() + 4, kStride, from.data() + 7, kStride, bytes, kRows - 1);
    for (int row = 0; row < kRows; ++row)
      for (int b = 0; b < kStride; ++b) {
        const bool copied = row < kRows - 1 && b >= 4 && b < 4 + bytes;
        // In row 1, target byte 44 must equal source byte 47.
        const std::uint8_t want = copied ? from[row * kStride + 7 + (b - 4)] : 0xEE;
        ASSERT_EQ(to[row * kStride + b], want) << "row " << row << ", byte " << b;
      }
  }
}

}  // namespace
