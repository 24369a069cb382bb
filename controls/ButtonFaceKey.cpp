#include "ButtonFaceKey.h"

#include "ImageList.h"

bool TButtonFaceKey::Matches(const TButtonFaceSpec& spec) const {
  return recorded_ && spec.Strip != nullptr && spec.Inputs() == spec_.Inputs() &&
         spec.Strip->Revision() == stripRevision_ && ColorToRGB(spec.Font.Color) == captionRgb_;
}

void TButtonFaceKey::Record(const TButtonFaceSpec& spec) {
  recorded_ = spec.Strip != nullptr;
  caption_.assign(spec.Caption);
  spec_ = spec;
  spec_.Caption = caption_;
  stripRevision_ = spec.Strip != nullptr ? spec.Strip->Revision() : 0;
  captionRgb_ = ColorToRGB(spec.Font.Color);
}
