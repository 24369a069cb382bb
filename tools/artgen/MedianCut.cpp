#include "MedianCut.h"

#include <algorithm>
#include <climits>

namespace {
int Component(TColor c, int axis) {
  return axis == 0 ? GetRValue(c) : (axis == 1 ? GetGValue(c) : GetBValue(c));
}

struct TBox {
  std::vector<TColor> Colors;

  int Spread(int axis) const {
    const auto [lo, hi] = std::minmax_element(
        Colors.begin(), Colors.end(),
        [axis](TColor a, TColor b) { return Component(a, axis) < Component(b, axis); });
    return Component(*hi, axis) - Component(*lo, axis);
  }
  int WidestAxis() const {
    int best = 0;
    for (int axis = 1; axis < 3; ++axis)
      if (Spread(axis) > Spread(best)) best = axis;
    return best;
  }
  TColor Mean() const {
    long r = 0, g = 0, b = 0;
    for (const TColor c : Colors) r += GetRValue(c), g += GetGValue(c), b += GetBValue(c);
    const long n = static_cast<long>(Colors.size());
    return RGB(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
               static_cast<int>((b + n / 2) / n));
  }
};
}  // namespace

std::vector<TColor> TMedianCut::Palette(const std::vector<TColor>& colors, int maxColors) {
  std::vector<TColor> distinct = colors;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (static_cast<int>(distinct.size()) <= maxColors) return distinct;

  std::vector<TBox> boxes{TBox{colors}};
  while (static_cast<int>(boxes.size()) < maxColors) {
    // Split the box whose widest spread is largest; one colour alone cannot be split.
    int chosen = -1, widest = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const int spread = boxes[i].Spread(boxes[i].WidestAxis());
      if (spread > widest) widest = spread, chosen = static_cast<int>(i);
    }
    if (chosen < 0) break;
    TBox& box = boxes[static_cast<std::size_t>(chosen)];
    const int axis = box.WidestAxis();
    std::sort(box.Colors.begin(), box.Colors.end(), [axis](TColor a, TColor b) {
      return Component(a, axis) != Component(b, axis) ? Component(a, axis) < Component(b, axis)
                                                      : a < b;
    });
    // Cut at the median, moved so that equal values stay together where possible.
    std::size_t cut = box.Colors.size() / 2;
    while (cut < box.Colors.size() && cut > 0 &&
           Component(box.Colors[cut], axis) == Component(box.Colors[cut - 1], axis))
      ++cut;
    if (cut >= box.Colors.size()) {
      cut = box.Colors.size() / 2;
      while (cut > 1 && Component(box.Colors[cut], axis) == Component(box.Colors[cut - 1], axis))
        --cut;
    }
    TBox upper{std::vector<TColor>(box.Colors.begin() + static_cast<long>(cut), box.Colors.end())};
    box.Colors.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<TColor> palette;
  for (const TBox& box : boxes) palette.push_back(box.Mean());
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

int TMedianCut::Nearest(const std::vector<TColor>& palette, TColor color) {
  int best = 0;
  long bestDistance = LONG_MAX;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long dr = GetRValue(palette[i]) - GetRValue(color);
    const long dg = GetGValue(palette[i]) - GetGValue(color);
    const long db = GetBValue(palette[i]) - GetBValue(color);
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
  }
  return best;
}
