#include "FaceCache.h"

#include <algorithm>
#include <cctype>

TFaceCache::TFaceCache(FT_Library library, std::string bitmapFolder)
    : library_(library), locator_(library, std::move(bitmapFolder)) {}

TSizedFace& TFaceCache::For(const TFont& font) {
  std::string name = font.Name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  TKey key{std::move(name), font.Height, (font.Style & fsBold) != 0, (font.Style & fsItalic) != 0};
  auto found = faces_.find(key);
  if (found != faces_.end()) return *found->second;
  auto face = std::make_unique<TSizedFace>(library_, locator_.Locate(font), font.Height);
  if (faces_.size() >= MaxFaces) faces_.clear();
  return *faces_.emplace(std::move(key), std::move(face)).first->second;
}
