#include "FaceHandle.h"

#include FT_MODULE_H

TFaceHandle OpenFace(FT_Library library, const std::string& path, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &face) != 0) return TFaceHandle();
  return TFaceHandle(face);
}

TFaceHandle OpenFace(FT_Library library, const unsigned char* data, std::size_t size, int index,
                     FT_Module driver) {
  if (driver == nullptr) return TFaceHandle();
  FT_Open_Args args{};
  args.flags = FT_OPEN_MEMORY | FT_OPEN_DRIVER;
  args.memory_base = data;
  args.memory_size = static_cast<FT_Long>(size);
  args.driver = driver;
  FT_Face face = nullptr;
  if (FT_Open_Face(library, &args, index, &face) != 0) return TFaceHandle();
  return TFaceHandle(face);
}
