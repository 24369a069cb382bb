#include "MediumFaceFolder.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "FaceHandle.h"
#include "Fontconfig.h"

namespace {
bool HasOutlineExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ttf" || extension == ".otf";
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};
}  // namespace

std::vector<TOutlineFace> TMediumFaceFolder::Outlines(FT_Library library,
                                                      const std::string& family) {
  if (!scanned_) Scan(library);
  std::vector<TOutlineFace> result;
  for (const TOutlineFace& face : outlines_) {
    if (TFontconfig::SameFamily(face.Family, family)) result.push_back(face);
  }
  return result;
}

void TMediumFaceFolder::Scan(FT_Library library) {
  scanned_ = true;
  if (folder_.empty()) return;
  std::vector<std::string> files;
  {
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder_.c_str()));
    if (!directory) return;
    const std::string prefix = folder_.back() == '/' ? folder_ : folder_ + '/';
    while (const dirent* entry = readdir(directory.get())) {
      const std::string name = entry->d_name;
      if (HasOutlineExtension(name)) files.push_back(prefix + name);
    }
  }
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    TFaceHandle first = OpenFace(library, file, 0);
    if (!first || !FT_IS_SCALABLE(first.get())) continue;
    const long count = first->num_faces;
    for (long index = 0; index < count; ++index) {
      const TFaceHandle face =
          index == 0 ? std::move(first) : OpenFace(library, file, static_cast<int>(index));
      if (!face || face->family_name == nullptr) continue;
      TOutlineFace outline;
      outline.Path = file;
      outline.Index = static_cast<int>(index);
      outline.Family = face->family_name;
      outline.Bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
      outline.Italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
      outlines_.push_back(std::move(outline));
    }
  }
}
