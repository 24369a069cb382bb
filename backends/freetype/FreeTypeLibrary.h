#pragma once
// One FreeType library instance with the settings every glyph of ours depends on.

#include <ft2build.h>
#include FT_FREETYPE_H

class TFreeTypeLibrary {
 public:
  // Selects the TrueType interpreter version 35 (full bytecode hinting as the Windows 9x
  // rasteriser does it) for this instance only; the default v40 moves advance widths.
  TFreeTypeLibrary();
  ~TFreeTypeLibrary();
  TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
  TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;

  FT_Library Handle() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};
