#include <gtest/gtest.h>

#include <ios>

#include "Types.h"

TEST(Round, TiesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {80 / 4.0, 20}, {81 / 4.0, 20}, {82 / 4.0, 20},  {83 / 4.0, 21},  {86 / 4.0, 22},
      {1 / 4.0, 0},   {2 / 4.0, 0},   {151 / 2.0, 76}, {149 / 2.0, 74}, {-2.5, -2},
      {-3.5, -4},     {0.5, 0},       {1.5, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.expected) << c.value;
}

TEST(Rects, IntersectAndUnionAreHalfOpen) {
  EXPECT_EQ(IntersectRect(Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)), Rect(5, 5, 10, 10));
  EXPECT_TRUE(IntersectRect(Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)).IsEmpty());
  EXPECT_EQ(UnionRect(Rect(0, 0, 0, 0), Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
  EXPECT_EQ(UnionRect(Rect(0, 0, 2, 2), Rect(5, 5, 6, 6)), Rect(0, 0, 6, 6));
  EXPECT_TRUE(Rect(0, 0, 10, 10).Contains({9, 9}));
  EXPECT_FALSE(Rect(0, 0, 10, 10).Contains({10, 9}));
}

// Without an application the named colours take the classic Windows scheme; plain colours
// keep their red, green and blue.
TEST(Colors, NamedColoursTakeTheClassicSchemeWithoutAnApplication) {
  const struct {
    TColor color;
    TColor rgb;
  } cases[] = {
      {clWindowText, clBlack},       {clWindow, clWhite},  {clBtnFace, clSilver},
      {clSystemColor | 99, clBlack},  // an element the toolkit does not name
      {RGB(70, 95, 135), 0x875F46},  {clSilver, 0xC0C0C0},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
}
