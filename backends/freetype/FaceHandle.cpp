#include "FaceHandle.h"

#include FT_MODULE_H

TFaceHandle OpenFace(FT_Library library, const std::string& path, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &face) != 0) return TFaceHandle();
  return TFaceHandle(face);
}

TFaceHandle OpenFace(FT_Library library, const std::string& path, int index, const char* driver) {
  FT_Open_Args args{};
  args.flags = FT_OPEN_PATHNAME | FT_OPEN_DRIVER;
  args.pathname = const_cast<FT_String*>(path.c_str());  // FreeType only reads it
  args.driver = FT_Get_Module(library, driver);
  if (args.driver == nullptr) return TFaceHandle();
  FT_Face face = nullptr;
  if (FT_Open_Face(library, &args, index, &face) != 0) return TFaceHandle();
  return TFaceHandle(face);
}
