#pragma once
// Which face file draws a font. In this order: the medium's own face of that name or of our
// documented stand-in for it (the same pixels on every desktop); the face of that name, if the
// system has it (a user who installed the real faces gets them); our stand-in for the name;
// else the face fontconfig would pick for the name. The medium's faces need no fontconfig at
// all, the next two only the font caches; the system's full configuration is read only for the
// last.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "BitmapFaceDirectory.h"
#include "Font.h"
#include "Fontconfig.h"
#include "MediumFaceFolder.h"

struct TFaceSource {
  std::string Path;
  int Index = 0;
  bool SynthesizeBold = false;    // the font asks for bold, the face is not
  bool SynthesizeItalic = false;  // the font asks for italic, the face is not
};

class TFaceLocator {
 public:
  // Wine's bitmap fonts: the one free face that draws "MS Sans Serif" as Windows does.
  static constexpr const char* DefaultBitmapFolder = "/usr/share/wine/fonts";

  // `mediumFolder`: the faces the medium carries, asked first; empty for none.
  TFaceLocator(FT_Library library, std::string bitmapFolder, std::string mediumFolder = {});

  // Throws Exception only when the system offers no face at all.
  TFaceSource Locate(const TFont& font);

 private:
  bool FromMedium(const std::string& family, int height, bool bold, bool italic, TFaceSource& out);
  bool FromFontconfig(const std::string& family, int height, bool bold, bool italic,
                      TFaceSource& out);
  bool FromBitmapFolder(const std::string& family, int height, bool bold, bool italic,
                        TFaceSource& out);

  const TFontconfig& Installed();
  const TFontconfig& SystemRules();

  FT_Library library_;
  TMediumFaceFolder mediumFaces_;
  std::unique_ptr<TFontconfig> installed_;    // on first use: the medium may have every face
  std::unique_ptr<TFontconfig> systemRules_;  // on first use
  TBitmapFaceDirectory bitmapFaces_;
};
