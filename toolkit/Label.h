#pragma once
// One line of text on a form, its tabs expanded to stops every 8 average character widths
// (TTabbedLine). With AutoSize (the default) the label takes its caption's extent in its font
// once loading has ended and whenever the caption or font changes, keeping its left and top
// edges. Transparent labels draw only the glyphs.

#include <string>

#include "GraphicControl.h"

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  std::string ClassName() const override { return "TLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // The background of an opaque label; clDefault follows the parent form's colour.
  TColor Color() const { return color_; }
  void SetColor(TColor value);

  void Loaded() override;
  // A label with a click handler is a link, any other plain text; its caption is its name.
  TAccessibleRole AccessibleRole() const override {
    return OnClick ? TAccessibleRole::Link : TAccessibleRole::StaticText;
  }
  std::string AccessibleName() const override { return caption_; }

 protected:
  void Paint() override;
  void FontChanged() override;

 private:
  void AdjustBounds();

  std::string caption_;
  bool autoSize_ = true;
  bool transparent_ = false;
  TColor color_ = clDefault;
};
