#include "GlyphRasterizer.h"

#include FT_BITMAP_H
#include FT_SYNTHESIS_H
#include FT_WINFONTS_H

#include "CodePage1252.h"

namespace {
// Whether pixel `column` of one row of a rendered bitmap is drawn.
bool InkAt(const FT_Bitmap& bitmap, const unsigned char* line, int column) {
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      return (line[column >> 3] & (0x80 >> (column & 7))) != 0;
    case FT_PIXEL_MODE_GRAY:
      // Binary: a pixel is drawn when at least half covered.
      return bitmap.num_grays > 0 && line[column] * 2 >= bitmap.num_grays;
    case FT_PIXEL_MODE_BGRA:
      return line[column * 4 + 3] >= 128;
    default:
      return false;
  }
}
}  // namespace

TGlyphRasterizer::TGlyphRasterizer(FT_Library library, FT_Face face, bool synthesizeBold,
                                   bool synthesizeItalic)
    : library_(library), face_(face), bold_(synthesizeBold), italic_(synthesizeItalic) {
  FT_WinFNT_HeaderRec header;
  if (FT_Get_WinFNT_Header(face_, &header) == 0) {
    // A Windows bitmap font's only map has no declared encoding; it is indexed by the very
    // code page bytes our text holds.
    if (face_->num_charmaps > 0) FT_Set_Charmap(face_, face_->charmaps[0]);
    mapping_ = cmNative;
  } else if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0) {
    mapping_ = cmUnicode;
  } else if (FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0) {
    mapping_ = cmSymbol;
  } else if (face_->num_charmaps > 0) {
    FT_Set_Charmap(face_, face_->charmaps[0]);
    mapping_ = cmNative;
  }
}

FT_UInt TGlyphRasterizer::GlyphIndex(std::uint8_t byte) const {
  switch (mapping_) {
    case cmUnicode:
      return FT_Get_Char_Index(face_, TCodePage1252::ToUnicode(byte));
    case cmSymbol: {
      // Symbol fonts place their glyphs at U+F000 + byte in the private use area.
      const FT_UInt index = FT_Get_Char_Index(face_, 0xF000u + byte);
      return index != 0 ? index : FT_Get_Char_Index(face_, byte);
    }
    case cmNative:
      break;
  }
  return FT_Get_Char_Index(face_, byte);
}

TGlyph TGlyphRasterizer::Render(std::uint8_t byte) const {
  TGlyph glyph;
  // Full hinting for a monochrome target: the bytecode interpreter decides every pixel.
  if (FT_Load_Glyph(face_, GlyphIndex(byte), FT_LOAD_TARGET_MONO) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  if (italic_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    return glyph;
  }
  glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (bold_) {
    // GDI's simulated bold overstrikes each glyph one pixel to the right and widens its advance.
    if (FT_GlyphSlot_Own_Bitmap(slot) == 0) FT_Bitmap_Embolden(library_, &slot->bitmap, 64, 0);
    glyph.Advance += 1;
  }

  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Rows = static_cast<int>(bitmap.rows);
  for (int row = 0; row < glyph.Rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    int runStart = -1;
    for (int column = 0; column <= glyph.Width; ++column) {
      const bool ink = column < glyph.Width && InkAt(bitmap, line, column);
      if (ink && runStart < 0) runStart = column;
      if (!ink && runStart >= 0) {
        glyph.Runs.push_back({row, runStart, column});
        runStart = -1;
      }
    }
  }
  return glyph;
}
