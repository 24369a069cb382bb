#pragma once
// Text as FreeType itself renders the stand-in faces, called directly: expected extents and
// caption pixels that do not come from the program's font engine.
//
// Each face name of the layouts maps to face files fixed here, the stand-ins the scripts
// install (README, Fonts): Arial to Liberation Sans, Verdana to DejaVu Sans (regular or bold
// file), MS Sans Serif to the ANSI strikes of Wine's sserife.fon. Glyphs are loaded with
// FT_Load_Char (FT_LOAD_TARGET_MONO, TrueType interpreter 35) and rendered with FT_Render_Glyph
// in monochrome; a width is the sum of the hinted whole-pixel advances. Sizes as GDI reads
// TFont::Height: below 0 an em of -Height pixels, above 0 a cell of Height pixels, 0 a cell of
// 16. The cell of an outline face is OS/2 usWinAscent plus usWinDescent, each scaled to the em
// and rounded (halves up); a request by cell takes the em that cell scales to. Bitmap strikes:
// the largest not above the request, else the smallest, with the strike's own cell; a bold
// request without a bold strike is one pixel wider per character. Italic and struck-out text,
// drawing underlined or emboldened text, faces with a VDMX table and bytes outside the Latin-1
// letters of the Windows code page are refused (an Exception): nothing the tests need.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "FontEngine.h"

class TReferenceGlyphs : public TFontEngine {
 public:
  TReferenceGlyphs();
  ~TReferenceGlyphs() override;
  TReferenceGlyphs(const TReferenceGlyphs&) = delete;
  TReferenceGlyphs& operator=(const TReferenceGlyphs&) = delete;

  // The face file and index standing in for `font` (the strike, for MS Sans Serif).
  std::pair<std::string, int> FaceOf(const TFont& font);

  TTextExtent Measure(const TFont& font, std::string_view text) override;
  // The strike header's avg_width (one more for a bold request without a bold strike), else
  // OS/2 xAvgCharWidth scaled to the em (halves up), else the advance of "x".
  int AverageCharWidth(const TFont& font) override;
  // Glyph pixels only, in `rgb`, clipped to `clip`, the target and the character cell.
  void Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
            const TRect& clip, TColor rgb) override;

 private:
  class TSizedFace;
  TSizedFace& Sized(const TFont& font);

  struct TLibrary;
  std::unique_ptr<TLibrary> library_;
  std::map<std::pair<std::string, int>, std::unique_ptr<TSizedFace>> faces_;
};
