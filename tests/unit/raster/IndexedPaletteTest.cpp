// The window's 256 colours on an 8-bit display: the reserved twenty at both ends, the program's
// colours between them, and every drawn colour shown as its nearest entry.
#include <gtest/gtest.h>

#include <vector>

#include "IndexedPalette.h"

namespace {

// The colours Windows reserves, written out from its default palette: entries 0-9, 246-255.
const std::vector<TColor> kReserved = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// n distinct colours, none of them reserved: red 20..20+n-1 with a fixed green and blue.
std::vector<TColor> Colours(int n) {
  std::vector<TColor> colours;
  for (int i = 0; i < n; ++i) colours.push_back(RGB(i % 200 + 20, 90 + i / 200, 33));
  return colours;
}

}  // namespace

// The layout: reserved entries 0-9 and 246-255, the program's colours from 10 on, at most 236;
// entries without a colour are black and unused; named colours are resolved.
TEST(IndexedPalette, LaysTheColoursOutAsAWindowsPalette) {
  EXPECT_EQ(TIndexedPalette({clBtnFace}).Entry(10), clSilver);
  for (const int n : {0, 3, 236, 300}) {
    SCOPED_TRACE(n);
    const std::vector<TColor> colours = Colours(n);
    const TIndexedPalette palette(colours);
    const int kept = n < 236 ? n : 236;
    EXPECT_EQ(palette.Colours(), kept);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(palette.Entry(i), kReserved[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(palette.Entry(246 + i), kReserved[static_cast<std::size_t>(10 + i)]) << i;
      EXPECT_TRUE(palette.Used(i) && palette.Used(246 + i)) << i;
    }
    for (int i = 10; i < 246; ++i) {
      const bool given = i - 10 < kept;
      EXPECT_EQ(palette.Used(i), given) << i;
      EXPECT_EQ(palette.Entry(i), given ? colours[static_cast<std::size_t>(i - 10)] : clBlack) << i;
    }
  }
}

// A colour of the palette shows as its own entry; any other as the nearest used entry, by
// squared distance, the lower entry on a tie.
TEST(IndexedPalette, ShowsEachColourAsItsNearestUsedEntry) {
  TIndexedPalette palette({RGB(200, 100, 50), RGB(10, 20, 30), RGB(0, 0, 0), RGB(202, 100, 50)});
  const struct {
    TColor rgb;
    int index;
  } cases[] = {
      {RGB(200, 100, 50), 10},  // the program's colours, each its own entry
      {RGB(10, 20, 30), 11},     {RGB(202, 100, 50), 13},
      {RGB(201, 100, 50), 10},  // halfway between entries 10 and 13: the lower
      {RGB(203, 101, 50), 13},  // nearer to entry 13
      {RGB(0, 0, 0), 0},        // also entry 12: the reserved black comes first
      {RGB(1, 1, 1), 0},        // unused entries (black) are never taken
      {RGB(250, 250, 250), 255}, {RGB(255, 251, 241), 246},
  };
  for (const auto& c : cases) EXPECT_EQ(palette.IndexOf(c.rgb), c.index) << std::hex << c.rgb;
  // The answers stay the same once they are cached.
  for (const auto& c : cases) EXPECT_EQ(palette.IndexOf(c.rgb), c.index) << std::hex << c.rgb;
}
