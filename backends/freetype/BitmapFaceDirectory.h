#pragma once
// A folder of Windows bitmap fonts (.fon) that fontconfig does not offer: Debian's
// configuration rejects bitmap faces, and the folder is not one it scans. Read for our
// process only, on first use. Each strike of a .fon file is a face of its own.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

struct TBitmapStrike {
  std::string Path;
  int Index = 0;
  std::string Family;
  int CellHeight = 0;       // pixel height of the character cell
  int InternalLeading = 0;  // cell height minus character height
  bool Bold = false;
  bool Italic = false;

  int CharacterHeight() const { return CellHeight - InternalLeading; }
};

class TBitmapFaceDirectory {
 public:
  explicit TBitmapFaceDirectory(std::string folder) : folder_(std::move(folder)) {}

  // Every strike of `family` (compared ignoring case and blanks) drawn for the Windows ANSI
  // character set, sorted by file and face index.
  std::vector<TBitmapStrike> Strikes(FT_Library library, const std::string& family);

 private:
  void Scan(FT_Library library);

  std::string folder_;
  bool scanned_ = false;
  std::vector<TBitmapStrike> strikes_;
};
