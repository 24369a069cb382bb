#pragma once
// A rectangle in 64-bit coordinates for clipping arithmetic: any int coordinate plus any int
// origin or size stays exact, so a clip never sees a wrapped-around value. Half-open, as TRect.

#include <algorithm>

#include "Types.h"

struct TWideRect {
  long long Left = 0;
  long long Top = 0;
  long long Right = 0;
  long long Bottom = 0;

  static TWideRect Of(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
  // `width` x `height` with its top-left corner at (left, top).
  static TWideRect Sized(long long left, long long top, long long width, long long height) {
    return {left, top, left + width, top + height};
  }

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  long long Width() const { return Right - Left; }
  long long Height() const { return Bottom - Top; }
  TWideRect Shift(long long dx, long long dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  // The common part; empty (all zero) when the two do not meet.
  TWideRect Intersect(const TWideRect& other) const {
    const TWideRect r{std::max(Left, other.Left), std::max(Top, other.Top),
                      std::min(Right, other.Right), std::min(Bottom, other.Bottom)};
    return r.IsEmpty() ? TWideRect{} : r;
  }
  // Only for a rectangle clipped to a bitmap already, whose coordinates fit an int.
  TRect Narrow() const {
    return {static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right),
            static_cast<int>(Bottom)};
  }
  // Each coordinate limited to the int range.
  TRect Saturated() const {
    return {Saturate(Left), Saturate(Top), Saturate(Right), Saturate(Bottom)};
  }
};
