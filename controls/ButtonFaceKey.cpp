#include "ButtonFaceKey.h"

#include "ImageList.h"

bool TButtonFaceKey::Matches(const TButtonFaceSpec& spec) const {
  return recorded_ && spec.Strip == strip_ && spec.Strip != nullptr &&
         spec.Strip->Revision() == stripRevision_ && spec.ImageIndex == imageIndex_ &&
         spec.Band == band_ && spec.Width == width_ && spec.Height == height_ &&
         spec.Caption == caption_ && spec.Font == font_ &&
         ColorToRGB(spec.Font.Color) == captionRgb_ && spec.RoundWidth == roundWidth_ &&
         spec.TextDistance == textDistance_ && spec.Alignment == alignment_;
}

void TButtonFaceKey::Record(const TButtonFaceSpec& spec) {
  recorded_ = spec.Strip != nullptr;
  strip_ = spec.Strip;
  stripRevision_ = spec.Strip != nullptr ? spec.Strip->Revision() : 0;
  imageIndex_ = spec.ImageIndex;
  band_ = spec.Band;
  width_ = spec.Width;
  height_ = spec.Height;
  caption_.assign(spec.Caption);
  font_ = spec.Font;
  captionRgb_ = ColorToRGB(spec.Font.Color);
  roundWidth_ = spec.RoundWidth;
  textDistance_ = spec.TextDistance;
  alignment_ = spec.Alignment;
}
