#include "BitmapFaceDirectory.h"

#include FT_MODULE_H
#include FT_WINFONTS_H

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "FaceHandle.h"
#include "Fontconfig.h"
#include "MappedFile.h"

namespace {
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// FreeType's module for .fon and .fnt files.
constexpr const char* kWindowsFontDriver = "winfonts";

bool IsFonName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // As a path's extension: a name that only starts with the dot has none.
  return dot != std::string::npos && dot != 0 && EqualIgnoringCase(name.substr(dot), ".fon");
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

// The paths of the folder's .fon files in byte order. Read with readdir: the std::filesystem
// iterator parses every entry into a path, which cost more than opening the fonts.
std::vector<std::string> FonFiles(const std::string& folder) {
  std::vector<std::string> files;
  const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.c_str()));
  if (!directory) return files;
  const std::string prefix = folder.back() == '/' ? folder : folder + '/';
  while (const dirent* entry = readdir(directory.get())) {
    const std::string name = entry->d_name;
    if (IsFonName(name)) files.push_back(prefix + name);
  }
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

std::vector<TBitmapStrike> TBitmapFaceDirectory::Strikes(FT_Library library,
                                                         const std::string& family) {
  if (!scanned_) Scan(library);
  std::vector<TBitmapStrike> result;
  for (const TBitmapStrike& strike : strikes_) {
    if (TFontconfig::SameFamily(strike.Family, family)) result.push_back(strike);
  }
  return result;
}

void TBitmapFaceDirectory::Scan(FT_Library library) {
  scanned_ = true;
  // Only Windows' own font driver reads the headers below, so no other is asked: probing
  // every driver was most of the scan.
  const FT_Module windowsFonts = FT_Get_Module(library, kWindowsFontDriver);
  if (windowsFonts == nullptr) return;
  for (const std::string& file : FonFiles(folder_)) {
    // One open and mapping per file for all of its strikes, not one per strike.
    const TMappedFile mapped(file);
    if (mapped.Data() == nullptr) continue;
    auto open = [&](long index) {
      return OpenFace(library, mapped.Data(), mapped.Size(), static_cast<int>(index), windowsFonts);
    };
    TFaceHandle first = open(0);
    if (!first) continue;
    const long count = first->num_faces;
    for (long index = 0; index < count; ++index) {
      const TFaceHandle face = index == 0 ? std::move(first) : open(index);
      const FT_Face f = face.get();
      if (f == nullptr || f->family_name == nullptr) continue;
      FT_WinFNT_HeaderRec header;
      if (FT_Get_WinFNT_Header(f, &header) != 0) continue;
      if (header.charset != FT_WinFNT_ID_CP1252) continue;  // ANSI_CHARSET
      TBitmapStrike strike;
      strike.Path = file;
      strike.Index = static_cast<int>(index);
      strike.Family = f->family_name;
      strike.CellHeight = header.pixel_height;
      strike.InternalLeading = header.internal_leading;
      strike.Bold = header.weight >= 600;
      strike.Italic = header.italic != 0;
      strikes_.push_back(std::move(strike));
    }
  }
}
