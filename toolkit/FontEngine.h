#pragma once
// The one place where glyphs come from the platform: FreeType on Linux, GDI on Windows.
// Text is 8-bit Western European (Windows-1252); byte 252 is a u with diaeresis.

#include <string_view>

#include "Font.h"
#include "Types.h"

class TBitmap;

struct TTextExtent {
  int Width = 0;   // advance width of the whole string
  int Height = 0;  // the font's character cell: ascent plus descent
};

class TFontEngine {
 public:
  virtual ~TFontEngine() = default;
  virtual TTextExtent Measure(const TFont& font, std::string_view text) = 0;
  // The font's average character width in pixels, as the platform's text metrics give it
  // (tmAveCharWidth); labels set their tab stops by it (TTabbedLine).
  virtual int AverageCharWidth(const TFont& font) = 0;
  // Draws only the glyphs (and underline) in `rgb`, the character cell's top-left corner at
  // (x, y) of `target`; pixels outside `clip` (target coordinates) and around the glyphs stay.
  virtual void Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
                    const TRect& clip, TColor rgb) = 0;
};

// The engine the canvases measure and draw with. The application installs its backend's
// engine at start; a test may install its own for the length of a scope.
TFontEngine& ActiveFontEngine();

class TScopedFontEngine {
 public:
  explicit TScopedFontEngine(TFontEngine& engine);
  ~TScopedFontEngine();
  TScopedFontEngine(const TScopedFontEngine&) = delete;
  TScopedFontEngine& operator=(const TScopedFontEngine&) = delete;

 private:
  TFontEngine* previous_;
};
