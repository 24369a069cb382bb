#pragma once
// Glyphs from GDI: fonts made with CreateFontA from TFont, measured with GetTextExtentPoint32A
// and the text metrics, drawn with ExtTextOutA into a scratch DIB section as a white-on-black
// mask. Only the mask's pixels are then set in the target bitmap, in the text colour, so the
// raster stays the toolkit's and the glyphs are Windows' own. Fonts are made without
// anti-aliasing, so every glyph pixel has exactly the font's colour.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "FontEngine.h"
#include "GdiHandles.h"
#include "Win32Api.h"

class TGdiFontEngine : public TFontEngine {
 public:
  // Throws Exception when no device context can be had.
  TGdiFontEngine();
  ~TGdiFontEngine() override;
  TGdiFontEngine(const TGdiFontEngine&) = delete;
  TGdiFontEngine& operator=(const TGdiFontEngine&) = delete;

  TTextExtent Measure(const TFont& font, std::string_view text) override;
  int AverageCharWidth(const TFont& font) override;
  void Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
            const TRect& clip, TColor rgb) override;

  // The logical font GDI is asked for: the height as stored (negative: character height in
  // pixels), bold or normal weight, italic, underline and strike-out, charset, pitch, name.
  static LOGFONTA LogFont(const TFont& font);

 private:
  // The font for `font`, made once; its colour plays no part.
  HFONT FontFor(const TFont& font);

  MemoryDcPtr dc_;
  std::vector<std::pair<TFont, GdiObjectPtr<HFONT>>> fonts_;
};
