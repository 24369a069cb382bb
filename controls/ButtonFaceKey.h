#pragma once
// What a composed face was made of, kept beside it (the caption and font as copies), so that a
// paint that would compose the same face again can show the one it has: composing draws the
// strip, 2 x n middle columns and the caption's glyphs, showing it is one masked copy.

#include <cstdint>
#include <string>

#include "ButtonFace.h"
#include "Font.h"

class TButtonFaceKey {
 public:
  // Whether `spec` describes the face last recorded, with the strip unchanged since and the
  // caption's colour resolving as it did (a system colour may change between paints).
  bool Matches(const TButtonFaceSpec& spec) const;
  // Records `spec` as what the face now shows; reuses the memory of the last record.
  void Record(const TButtonFaceSpec& spec);
  // Matches nothing until the next Record.
  void Forget() { recorded_ = false; }

 private:
  bool recorded_ = false;
  const TImageList* strip_ = nullptr;
  std::uint32_t stripRevision_ = 0;
  std::int32_t imageIndex_ = 0;
  TButtonVisualState band_ = vsNormal;
  int width_ = 0;
  int height_ = 0;
  std::string caption_;
  TFont font_;
  TColor captionRgb_ = clBlack;
  std::int32_t roundWidth_ = 0;
  std::int32_t textDistance_ = 0;
  TAlignment alignment_ = taCenter;
};
