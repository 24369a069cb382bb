#pragma once
// Ownership of one FreeType face.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <memory>
#include <string>

struct TFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

using TFaceHandle = std::unique_ptr<FT_FaceRec_, TFaceDeleter>;

// Empty when the file is missing or FreeType cannot read that face of it.
TFaceHandle OpenFace(FT_Library library, const std::string& path, int index);
// A face of a font file already in memory, which must outlive the face, through one font
// driver only (FT_Get_Module of a name such as "winfonts"), without asking every other driver
// first whether the file is theirs.
TFaceHandle OpenFace(FT_Library library, const unsigned char* data, std::size_t size, int index,
                     FT_Module driver);
