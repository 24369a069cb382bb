#include "Vdmx.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
// Builds a VDMX table: one ratio range, one group with the given records.
class VdmxBuilder {
 public:
  VdmxBuilder& Version(int v) {
    version_ = v;
    return *this;
  }
  VdmxBuilder& Ratio(int charSet, int x, int yStart, int yEnd) {
    ratios_.push_back({charSet, x, yStart, yEnd});
    return *this;
  }
  VdmxBuilder& Record(int ppem, int yMax, int yMin) {
    records_.push_back({ppem, yMax, yMin});
    return *this;
  }
  // Every ratio points at the same group.
  std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> t;
    Put16(t, version_);
    Put16(t, 1);
    Put16(t, static_cast<int>(ratios_.size()));
    for (const auto& r : ratios_) {
      for (int v : r) t.push_back(static_cast<std::uint8_t>(v));
    }
    const int groupAt = 6 + 6 * static_cast<int>(ratios_.size());
    for (std::size_t i = 0; i < ratios_.size(); ++i) Put16(t, groupAt);
    Put16(t, static_cast<int>(records_.size()));
    t.push_back(static_cast<std::uint8_t>(records_.empty() ? 0 : records_.front()[0]));
    t.push_back(static_cast<std::uint8_t>(records_.empty() ? 0 : records_.back()[0]));
    for (const auto& r : records_) {
      for (int v : r) Put16(t, v);
    }
    return t;
  }

 private:
  static void Put16(std::vector<std::uint8_t>& t, int v) {
    t.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    t.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
  int version_ = 1;
  std::vector<std::array<int, 4>> ratios_;
  std::vector<std::array<int, 3>> records_;
};

VdmxBuilder Typical() {
  return VdmxBuilder()
      .Ratio(1, 1, 1, 1)
      .Record(8, 8, -2)
      .Record(9, 9, -3)
      .Record(11, 11, -3)
      .Record(12, 12, -3);
}

TEST(Vdmx, FindsRecordByEmSize) {
  const TVdmx vdmx(Typical().Build());
  const auto r = vdmx.ForPixelsPerEm(9);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->YMax, 9);
  EXPECT_EQ(r->YMin, -3);
  EXPECT_FALSE(vdmx.ForPixelsPerEm(10).has_value());
  EXPECT_FALSE(vdmx.ForPixelsPerEm(13).has_value());
}

TEST(Vdmx, CellHeightPicksLargestFittingSize) {
  const TVdmx vdmx(Typical().Build());
  struct Case {
    int Cell;
    int ExpectedPpem;  // 0: none fits
  };
  const Case cases[] = {{9, 0}, {10, 8}, {11, 8}, {12, 9}, {13, 9}, {14, 11}, {15, 12}, {40, 12}};
  for (const Case& c : cases) {
    const auto r = vdmx.ForCellHeight(c.Cell);
    if (c.ExpectedPpem == 0) {
      EXPECT_FALSE(r.has_value()) << "cell " << c.Cell;
    } else {
      ASSERT_TRUE(r.has_value()) << "cell " << c.Cell;
      EXPECT_EQ(r->PixelsPerEm, c.ExpectedPpem) << "cell " << c.Cell;
    }
  }
}

TEST(Vdmx, CatchAllRatioCoversSquarePixels) {
  const TVdmx vdmx(VdmxBuilder().Ratio(1, 0, 0, 0).Record(10, 10, -2).Build());
  EXPECT_TRUE(vdmx.ForPixelsPerEm(10).has_value());
}

TEST(Vdmx, RatioForOtherAspectIsIgnored) {
  // 2:1 only (yStart = yEnd = 1 for x = 2 means y/x = 0.5).
  const TVdmx vdmx(VdmxBuilder().Ratio(1, 2, 1, 1).Record(10, 10, -2).Build());
  EXPECT_TRUE(vdmx.Empty());
}

TEST(Vdmx, VersionOneSkipsOtherCharacterSets) {
  const TVdmx vdmx(VdmxBuilder().Version(1).Ratio(2, 1, 1, 1).Record(10, 10, -2).Build());
  EXPECT_TRUE(vdmx.Empty());
}

TEST(Vdmx, DamagedTablesGiveNothing) {
  const std::vector<std::uint8_t> full = Typical().Build();
  // Every truncation of a valid table, and a few invalid ones, must be safe and empty.
  for (std::size_t length = 0; length < full.size(); ++length) {
    const TVdmx vdmx(std::vector<std::uint8_t>(full.begin(), full.begin() + length));
    EXPECT_TRUE(vdmx.Empty()) << "length " << length;
  }
  EXPECT_TRUE(TVdmx(VdmxBuilder().Version(7).Ratio(1, 1, 1, 1).Record(9, 9, -3).Build()).Empty());
  EXPECT_TRUE(TVdmx(VdmxBuilder().Ratio(1, 1, 1, 1).Record(9, 9, -3).Record(8, 8, -2).Build())
                  .Empty());  // sizes out of order
  EXPECT_TRUE(TVdmx(VdmxBuilder().Ratio(1, 1, 1, 1).Record(9, -3, 9).Build()).Empty());
  EXPECT_FALSE(TVdmx(full).Empty());
}
}  // namespace
