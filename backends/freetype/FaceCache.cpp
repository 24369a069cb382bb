#include "FaceCache.h"

#include <algorithm>
#include <cctype>

TFaceCache::TFaceCache(FT_Library library, std::string bitmapFolder, std::string mediumFolder)
    : library_(library), locator_(library, std::move(bitmapFolder), std::move(mediumFolder)) {}

TSizedFace& TFaceCache::For(const TFont& font) {
  const bool bold = (font.Style & fsBold) != 0;
  const bool italic = (font.Style & fsItalic) != 0;
  if (last_ != nullptr && font.Height == lastHeight_ && bold == lastBold_ &&
      italic == lastItalic_ && font.Name == lastName_)
    return *last_;

  std::string name = font.Name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  TKey key{std::move(name), font.Height, bold, italic};
  auto found = faces_.find(key);
  TSizedFace* face = nullptr;
  if (found != faces_.end()) {
    face = found->second.get();
  } else {
    auto fresh = std::make_unique<TSizedFace>(library_, locator_.Locate(font), font.Height);
    if (faces_.size() >= MaxFaces) faces_.clear();
    face = faces_.emplace(std::move(key), std::move(fresh)).first->second.get();
  }
  last_ = face;
  lastName_ = font.Name;
  lastHeight_ = font.Height;
  lastBold_ = bold;
  lastItalic_ = italic;
  return *face;
}
