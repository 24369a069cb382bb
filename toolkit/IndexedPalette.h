#pragma once
// The 256 colours a window shows on a display of 8 bits per pixel, laid out as a Windows
// palette: the 20 colours Windows reserves in every palette (its first ten and last ten
// entries) and between them up to 236 colours of the program's, the quantised picture's.
// Every colour the program draws is shown as the nearest of them (by squared distance in red,
// green and blue, the lower entry on a tie), so a colour among them shows exactly: a quantised
// picture keeps every pixel.

#include <array>
#include <cstdint>
#include <vector>

#include "Types.h"

class TIndexedPalette {
 public:
  static constexpr int kSize = 256;
  static constexpr int kReserved = 20;
  static constexpr int kFirstFree = kReserved / 2;
  static constexpr int kFree = kSize - kReserved;

  // The reserved colours and the first 236 of `colours` (named colours resolved).
  explicit TIndexedPalette(const std::vector<TColor>& colours = {});

  // The colour of entry `index`; black for an entry between the program's colours and the last
  // ten, which no pixel takes.
  TColor Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  bool Used(int index) const { return used_[static_cast<std::size_t>(index)]; }
  // How many of the program's colours it holds.
  int Colours() const { return colours_; }

  // The entry that shows `rgb` ($00BBGGRR).
  std::uint8_t IndexOf(TColor rgb);

  // The colours Windows reserves, in palette order: entries 0 to 9, then 246 to 255.
  static const std::array<TColor, kReserved>& ReservedColours();

 private:
  std::array<TColor, kSize> entries_{};
  std::array<bool, kSize> used_{};
  int colours_ = 0;
  // The answers so far, one slot per hash of the colour: a picture of 236 colours and the
  // few hundred of the controls over it rarely share a slot, and a slot shared is only asked
  // again. (A hash map cost the shipping program 3.5 KB more.)
  static constexpr std::size_t kCacheSlots = 4096;
  std::array<std::uint32_t, kCacheSlots> cachedColour_{};  // colour | kCached
  std::array<std::uint8_t, kCacheSlots> cachedIndex_{};
};
