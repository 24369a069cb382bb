#pragma once
// The sized faces of the fonts drawn so far, so that a repaint neither asks fontconfig again
// nor re-renders a glyph.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "FaceLocator.h"
#include "Font.h"
#include "SizedFace.h"

class TFaceCache {
 public:
  TFaceCache(FT_Library library, std::string bitmapFolder, std::string mediumFolder);

  TSizedFace& For(const TFont& font);

 private:
  // A program uses a handful of fonts; past this many the cache starts afresh.
  static constexpr std::size_t MaxFaces = 64;

  // Only what selects a face and its size: name (case-folded), height, bold, italic.
  using TKey = std::tuple<std::string, int, bool, bool>;

  FT_Library library_;
  TFaceLocator locator_;
  std::map<TKey, std::unique_ptr<TSizedFace>> faces_;
  // The face asked for last, under the font's own spelling of the name: a paint measures and
  // draws its text several times in one font.
  TSizedFace* last_ = nullptr;
  std::string lastName_;
  int lastHeight_ = 0;
  bool lastBold_ = false;
  bool lastItalic_ = false;
};
