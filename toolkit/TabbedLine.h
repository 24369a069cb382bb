#pragma once
// One line of text laid out the way the platform's labels lay out their caption: a tab moves
// the pen to the next tab stop, stops lie every 8 average character widths of the font from
// the line's left edge, and the runs between tabs are measured and drawn as they are. A font
// whose average width is 0 has no stops; its tabs take no room.

#include <string_view>
#include <vector>

#include "Font.h"
#include "FontEngine.h"

class TTabbedLine {
 public:
  // Average character widths from one tab stop to the next.
  static constexpr int kTabStopChars = 8;

  struct TRun {
    long long Left = 0;  // pixels from the line's left edge
    std::string_view Text;
  };

  // Measures the runs of `text` in `font`; `text` must outlive the line.
  TTabbedLine(TFontEngine& engine, const TFont& font, std::string_view text);

  // The runs between the tabs, empty ones left out, in order.
  const std::vector<TRun>& Runs() const { return runs_; }
  // The line's width up to the end of its last run or tab, and the font's cell height.
  TTextExtent Extent() const { return extent_; }

 private:
  std::vector<TRun> runs_;
  TTextExtent extent_;
};
