#pragma once
// The faces a medium carries in a folder beside the launcher, read with FreeType alone: they
// must be found the same way on every desktop, with or without a fontconfig configuration.
// Outline faces (.ttf, .otf) are listed by family and style; Windows bitmap fonts (.fon) by
// strike, as in any bitmap font folder. Read on first use.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "BitmapFaceDirectory.h"

struct TOutlineFace {
  std::string Path;
  int Index = 0;
  std::string Family;
  bool Bold = false;
  bool Italic = false;
};

class TMediumFaceFolder {
 public:
  explicit TMediumFaceFolder(std::string folder) : folder_(folder), bitmaps_(std::move(folder)) {}

  // The outline faces of `family` (compared ignoring case and blanks), sorted by file and index.
  std::vector<TOutlineFace> Outlines(FT_Library library, const std::string& family);
  std::vector<TBitmapStrike> Strikes(FT_Library library, const std::string& family) {
    return bitmaps_.Strikes(library, family);
  }

 private:
  void Scan(FT_Library library);

  std::string folder_;
  TBitmapFaceDirectory bitmaps_;
  bool scanned_ = false;
  std::vector<TOutlineFace> outlines_;
};
