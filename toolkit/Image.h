#pragma once
// A picture on a form. It draws the picture at its natural size at its top-left corner
// (centred with Center) and paints nothing else; with AutoSize it takes the picture's size.

#include "GraphicControl.h"
#include "Picture.h"

class TImage : public TGraphicControl {
 public:
  // 105 x 105, as the platform's image control starts.
  explicit TImage(TComponent* AOwner);
  std::string ClassName() const override { return "TImage"; }

  TPicture& Picture() { return picture_; }
  // Call after the picture's graphic changed: sizes the control (AutoSize) and repaints.
  void PictureChanged();

  TAlign Align() const { return align_; }
  // alClient makes the control cover its parent's client area, now and whenever the parent
  // changes size; the other values leave the bounds alone.
  void SetAlign(TAlign value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }

  void ParentResized() override;

 protected:
  void Paint() override;

 private:
  void ApplyAlign();

  TPicture picture_;
  TAlign align_ = alNone;
  bool autoSize_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool paletteSent_ = false;
};
