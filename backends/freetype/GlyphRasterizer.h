#pragma once
// Turns the bytes of 8-bit text into glyphs of one sized face: hinted, monochrome, with
// GDI's simulations of bold (one pixel wider) and italic where the face has neither.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "Glyph.h"

class TGlyphRasterizer {
 public:
  TGlyphRasterizer(FT_Library library, FT_Face face, bool synthesizeBold, bool synthesizeItalic);

  // A glyph the face cannot draw comes out empty with no advance; a byte the face has no
  // character for draws the face's missing-character glyph.
  TGlyph Render(std::uint8_t byte) const;

 private:
  // How a byte reaches the face's character map.
  enum TCharMapping { cmUnicode, cmSymbol, cmNative };

  FT_UInt GlyphIndex(std::uint8_t byte) const;

  FT_Library library_;
  FT_Face face_;
  bool bold_;
  bool italic_;
  TCharMapping mapping_ = cmNative;
};
