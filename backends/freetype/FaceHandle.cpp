#include "FaceHandle.h"

TFaceHandle OpenFace(FT_Library library, const std::string& path, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &face) != 0) return TFaceHandle();
  return TFaceHandle(face);
}
