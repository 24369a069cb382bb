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
  TButtonFaceKey() = default;
  // The record points into its own caption copy.
  TButtonFaceKey(const TButtonFaceKey&) = delete;
  TButtonFaceKey& operator=(const TButtonFaceKey&) = delete;

  // Whether `spec` describes the face last recorded, with the strip unchanged since and the
  // caption's colour resolving as it did (a system colour may change between paints).
  bool Matches(const TButtonFaceSpec& spec) const;
  // Records `spec` as what the face now shows; reuses the memory of the last record.
  void Record(const TButtonFaceSpec& spec);
  // Matches nothing until the next Record.
  void Forget() { recorded_ = false; }

 private:
  bool recorded_ = false;
  TButtonFaceSpec spec_;  // its Caption views caption_
  std::string caption_;
  // What the spec refers to and may change under it.
  std::uint32_t stripRevision_ = 0;
  TColor captionRgb_ = clBlack;
};
