/*
 * Splits a line at its tabs and records each run's pixel position for drawing, along with the
 * total extent.
 */
#include "TabbedLine.h"

#include <algorithm>
#include <climits>

TTabbedLine::TTabbedLine(TFontEngine& engine, const TFont& font, std::string_view text) {
  if (text.find('\t') == std::string_view::npos) {
    extent_ = engine.Measure(font, text);
    if (!text.empty()) runs_.push_back({0, text});
    return;
  }
  // With an average width of 6 the stops lie 48 apart: a pen at 50 moves to 96, and so does one at
  // 48.
  const long long stop = static_cast<long long>(engine.AverageCharWidth(font)) * kTabStopChars;
  long long pen = 0;
  int height = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = std::min(text.find('\t', start), text.size());
    const std::string_view run = text.substr(start, tab - start);
    // Empty runs are measured too, so a line of tabs alone still gets a height.
    const TTextExtent extent = engine.Measure(font, run);
    height = extent.Height;
    if (!run.empty()) runs_.push_back({pen, run});
    pen += extent.Width;
    if (tab == text.size()) break;
    // To the next stop past the pen, even when the pen stands on one.
    if (stop > 0) pen = (pen / stop + 1) * stop;
    start = tab + 1;
  }
  extent_ = TTextExtent{static_cast<int>(std::min<long long>(pen, INT_MAX)), height};
}
