#include "Lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "Exceptions.h"

struct TLettering::TFace {
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
  ~TFace() {
    if (Face) FT_Done_Face(Face);
    if (Library) FT_Done_FreeType(Library);
  }
};

namespace {
struct TPlacedGlyph {
  std::vector<std::uint8_t> Pixels;
  int Width = 0, Rows = 0, Pitch = 0;
  int Left = 0, Top = 0;  // bitmap origin relative to the pen's integer position
  int PenX = 0;
};
}  // namespace

TLettering::TLettering(const std::string& fontPath) : face_(std::make_unique<TFace>()) {
  if (FT_Init_FreeType(&face_->Library) != 0) throw Exception("FreeType lässt sich nicht starten");
  if (FT_New_Face(face_->Library, fontPath.c_str(), 0, &face_->Face) != 0)
    throw Exception("Schrift nicht lesbar: " + fontPath);
}

TLettering::~TLettering() = default;

TCoverage TLettering::Render(std::string_view text, double pixelSize, double tracking,
                             int margin) const {
  FT_Face face = face_->Face;
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0)), 72, 72);
  std::vector<TPlacedGlyph> glyphs;
  long pen = 0;  // 26.6 fixed point
  FT_UInt previous = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;  // y up, relative to the baseline
  bool first = true;
  for (const char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kern);
      pen += FT_MulFix(kern.x, face->size->metrics.x_scale);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    // Shift the outline by the pen's fraction so every letter sits where it belongs.
    FT_Outline_Translate(&face->glyph->outline, pen & 63, 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    TPlacedGlyph g;
    g.Width = static_cast<int>(bitmap.width);
    g.Rows = static_cast<int>(bitmap.rows);
    g.Pitch = bitmap.pitch;
    g.Left = face->glyph->bitmap_left;
    g.Top = face->glyph->bitmap_top;
    g.PenX = static_cast<int>(pen >> 6);
    g.Pixels.assign(bitmap.buffer,
                    bitmap.buffer + static_cast<std::size_t>(std::abs(g.Pitch)) * g.Rows);
    if (g.Width > 0 && g.Rows > 0) {
      const int x0 = g.PenX + g.Left, x1 = x0 + g.Width;
      const int y1 = g.Top, y0 = g.Top - g.Rows;
      if (first) {
        minX = x0, maxX = x1, minY = y0, maxY = y1;
        first = false;
      } else {
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minY = std::min(minY, y0), maxY = std::max(maxY, y1);
      }
    }
    glyphs.push_back(std::move(g));
    pen += face->glyph->advance.x + static_cast<long>(std::lround(tracking * 64.0));
    previous = index;
  }
  TCoverage out;
  out.Width = maxX - minX + 2 * margin;
  out.Height = maxY - minY + 2 * margin;
  out.Baseline = maxY + margin;
  out.Alpha.assign(static_cast<std::size_t>(std::max(out.Width, 0)) * std::max(out.Height, 0),
                   0.0f);
  for (const TPlacedGlyph& g : glyphs)
    for (int row = 0; row < g.Rows; ++row)
      for (int col = 0; col < g.Width; ++col) {
        const int x = g.PenX + g.Left + col - minX + margin;
        const int y = out.Baseline - g.Top + row;
        float& a = out.Alpha[static_cast<std::size_t>(y) * out.Width + x];
        a = std::min(1.0f, a + g.Pixels[static_cast<std::size_t>(row) * g.Pitch + col] / 255.0f);
      }
  return out;
}
