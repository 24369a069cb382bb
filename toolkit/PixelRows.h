#pragma once
// The inner loops of the canvas on rows of 24-bit pixels (B, G, R), written so that whole runs
// of pixels move at once: a row that is opaque from end to end is one memcpy, whatever the test
// that decides it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Types.h"

namespace pixel_rows {

// `count` pixels take the colour `rgb` ($00BBGGRR, no system colour).
void Fill(std::uint8_t* row, int count, TColor rgb);

// Pixel i of `from` replaces pixel i of `to` unless pixel i of `test` is exactly `rgb`, in
// each of `rows` rows; each pointer moves on by its stride from one row to the next. `test`
// may be `from` itself (a colour-keyed copy) or a mask (see-through where white).
void CopyUnlessColor(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                     std::ptrdiff_t fromStride, const std::uint8_t* test, std::ptrdiff_t testStride,
                     int count, int rows, TColor rgb);

// marks[i] becomes 1 where pixel i of `row` is exactly `rgb`, 0 elsewhere, for `count` pixels.
void MarkColor(const std::uint8_t* row, int count, TColor rgb, std::uint8_t* marks);

// Pixel i of `from` replaces pixel i of `to` unless the 8-bit mask value `mask[i]` is `index`,
// in each of `rows` rows; each pointer moves on by its stride from one row to the next. Many
// rows in one call spare a call per row.
void CopyUnlessIndex(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                     std::ptrdiff_t fromStride, const std::uint8_t* mask, std::ptrdiff_t maskStride,
                     int count, int rows, std::uint8_t index);

// One row, for a mask whose see-through values are those marked in `seeThrough`.
void CopyUnlessIndexIn(std::uint8_t* to, const std::uint8_t* from, const std::uint8_t* mask,
                       int count, const std::array<bool, 256>& seeThrough);

template <int Bytes>
void CopyColumns(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                 std::ptrdiff_t fromStride, int rows) {
  for (int row = 0; row < rows; ++row, to += toStride, from += fromStride)
    std::memcpy(to, from, Bytes);
}

// `rows` rows of `bytes` bytes each, for copies a few pixels wide where a call to memcpy per
// row would cost more than the bytes it moves. The two areas do not overlap. Inline, so that
// such a copy costs no call at all; one and two pixels wide are unrolled.
inline void CopyNarrow(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                       std::ptrdiff_t fromStride, int bytes, int rows) {
  switch (bytes) {
    case 3:
      CopyColumns<3>(to, toStride, from, fromStride, rows);
      return;
    case 6:
      CopyColumns<6>(to, toStride, from, fromStride, rows);
      return;
    default:
      for (int row = 0; row < rows; ++row, to += toStride, from += fromStride)
        std::memcpy(to, from, static_cast<std::size_t>(bytes));
  }
}

}  // namespace pixel_rows
