#pragma once
// A font engine whose glyphs are solid boxes with sizes that follow from a few formulas, so a
// test can work out every expected pixel by hand. Only TFont::Height and fsBold/fsUnderline
// matter; the face name is ignored.
//
//   em        = |Height|, at least 1 (both signs: this engine has no internal leading)
//   ascent    = em
//   descent   = (em + 3) / 4
//   cell      = ascent + descent                      (TextHeight)
//   advance   = em / 2 + byte % 3, plus 1 with fsBold (TextWidth sums them)
//   average   = em / 2 + 1, plus 1 with fsBold (AverageCharWidth)
//   glyph box = columns [pen, pen + advance - 1), rows [descent, ascent) of the cell;
//               a space (byte 32) draws nothing
//   underline = row `ascent` of the cell across the whole advance width (fsUnderline)

#include <string_view>

#include "FontEngine.h"

class TBoxFontEngine : public TFontEngine {
 public:
  static int Em(const TFont& font);
  static int Ascent(const TFont& font) { return Em(font); }
  static int Descent(const TFont& font) { return (Em(font) + 3) / 4; }
  static int CellHeight(const TFont& font) { return Ascent(font) + Descent(font); }
  static int Advance(const TFont& font, unsigned char byte);
  static int Width(const TFont& font, std::string_view text);
  static int Average(const TFont& font) {
    return Em(font) / 2 + 1 + ((font.Style & fsBold) ? 1 : 0);
  }

  TTextExtent Measure(const TFont& font, std::string_view text) override;
  int AverageCharWidth(const TFont& font) override { return Average(font); }
  void Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
            const TRect& clip, TColor rgb) override;

  // How often each entry point ran, for tests that count measuring and drawing.
  int MeasureCalls() const { return measureCalls_; }
  int DrawCalls() const { return drawCalls_; }

 private:
  int measureCalls_ = 0;
  int drawCalls_ = 0;
};
