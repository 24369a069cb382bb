#include "HandCursor.h"

#include <cstring>

#include "LittleEndian.h"

namespace {

// '#' outline, '.' fill, anything else see-through. The index finger points up; the middle,
// ring and little fingers are folded, the thumb lies on the left.
// A picture, one string a row: kept as drawn.
// clang-format off
const char* const kShape[] = {
    "     ##          ",
    "    #..#         ",
    "    #..#         ",
    "    #..#         ",
    "    #..#         ",
    "    #..###       ",
    "    #..#..###    ",
    "    #..#..#..##  ",
    "    #..#..#..#.# ",
    " ## #..#..#..#..#",
    "#..##...........#",
    "#...#...........#",
    " #..............#",
    "  #.............#",
    "  #............# ",
    "   #...........# ",
    "   #..........#  ",
    "    #.........#  ",
    "    #........#   ",
    "     #.......#   ",
    "     #.......#   ",
    "     #########   ",
};
// clang-format on
constexpr int kRows = sizeof(kShape) / sizeof(kShape[0]);

}  // namespace

THandCursor::TPixel THandCursor::At(int x, int y) {
  if (x < 0 || y < 0 || y >= kRows || x >= kSize) return TPixel::SeeThrough;
  const char* row = kShape[y];
  if (static_cast<std::size_t>(x) >= std::strlen(row)) return TPixel::SeeThrough;
  switch (row[x]) {
    case '#':
      return TPixel::Black;
    case '.':
      return TPixel::White;
    default:
      return TPixel::SeeThrough;
  }
}

TBytes THandCursor::Encode() {
  constexpr unsigned long kStride = kSize / 8;  // 1 bit per pixel, rows already 4-byte aligned
  constexpr unsigned long kImageBytes = 40 + 2 * 4 + 2 * kStride * kSize;
  TBytes out;
  // CURSORDIR and its one entry; a cursor keeps its hot spot where an icon has planes and bits.
  Put16(out, 0);
  Put16(out, 2);  // type: cursor
  Put16(out, 1);  // one image
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(2);  // colours
  out.push_back(0);
  Put16(out, kHotX);
  Put16(out, kHotY);
  Put32(out, kImageBytes);
  Put32(out, 6 + 16);
  // BITMAPINFOHEADER: the height covers the colour (XOR) rows and the mask (AND) rows.
  Put32(out, 40);
  Put32(out, kSize);
  Put32(out, 2 * kSize);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, 0);  // BI_RGB
  Put32(out, 2 * kStride * kSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 2);
  Put32(out, 0);
  Put32(out, 0x00000000);  // black
  Put32(out, 0x00FFFFFF);  // white
  // White: XOR 1, AND 0. Black: XOR 0, AND 0. See-through: XOR 0, AND 1.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = kSize - 1; y >= 0; --y)
      for (unsigned long byte = 0; byte < kStride; ++byte) {
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const TPixel p = At(static_cast<int>(byte * 8) + bit, y);
          const bool set = pass == 0 ? p == TPixel::White : p == TPixel::SeeThrough;
          if (set) bits |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        out.push_back(bits);
      }
  return out;
}
