#include "IndexedPalette.h"

#include <algorithm>
#include <limits>

namespace {

// Marks a cache slot as holding an answer (colours have no bits above 23).
constexpr std::uint32_t kCached = 1u << 24;

std::size_t Slot(TColor rgb, std::size_t slots) {
  return (static_cast<std::uint32_t>(rgb) * 2654435761u >> 20) % slots;
}

int Distance(TColor a, TColor b) {
  const int dr = GetRValue(a) - GetRValue(b);
  const int dg = GetGValue(a) - GetGValue(b);
  const int db = GetBValue(a) - GetBValue(b);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

const std::array<TColor, TIndexedPalette::kReserved>& TIndexedPalette::ReservedColours() {
  static const std::array<TColor, kReserved> reserved = {
      RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
      RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
      RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
      RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
      RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
  };
  return reserved;
}

TIndexedPalette::TIndexedPalette(const std::vector<TColor>& colours)
    : colours_(static_cast<int>(std::min<std::size_t>(colours.size(), kFree))) {
  const auto& reserved = ReservedColours();
  for (int i = 0; i < kFirstFree; ++i) {
    entries_[static_cast<std::size_t>(i)] = reserved[static_cast<std::size_t>(i)];
    entries_[static_cast<std::size_t>(kFirstFree + kFree + i)] =
        reserved[static_cast<std::size_t>(kFirstFree + i)];
    used_[static_cast<std::size_t>(i)] = true;
    used_[static_cast<std::size_t>(kFirstFree + kFree + i)] = true;
  }
  for (int i = 0; i < colours_; ++i) {
    entries_[static_cast<std::size_t>(kFirstFree + i)] =
        ColorToRGB(colours[static_cast<std::size_t>(i)]);
    used_[static_cast<std::size_t>(kFirstFree + i)] = true;
  }
}

std::uint8_t TIndexedPalette::IndexOf(TColor rgb) {
  rgb &= 0xFFFFFF;
  const std::size_t slot = Slot(rgb, kCacheSlots);
  if (cachedColour_[slot] == (static_cast<std::uint32_t>(rgb) | kCached)) return cachedIndex_[slot];
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < kSize && bestDistance > 0; ++i) {
    if (!used_[static_cast<std::size_t>(i)]) continue;
    const int d = Distance(rgb, entries_[static_cast<std::size_t>(i)]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  cachedColour_[slot] = static_cast<std::uint32_t>(rgb) | kCached;
  cachedIndex_[slot] = static_cast<std::uint8_t>(best);
  return cachedIndex_[slot];
}
