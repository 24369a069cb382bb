#include "Label.h"

#include "Canvas.h"
#include "FontEngine.h"
#include "Form.h"
#include "TabbedLine.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 65, 17);
}

void TLabel::SetCaption(const std::string& value) {
  caption_ = value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
  transparent_ = value;
  Invalidate();
}

void TLabel::SetColor(TColor value) {
  color_ = value;
  Invalidate();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // While loading the font and caption may still change; the size is taken once at the end.
  if (!autoSize_ || (ComponentState() & (csLoading | csDestroying)) != 0) return;
  const TTextExtent extent = TTabbedLine(ActiveFontEngine(), Font(), caption_).Extent();
  SetBounds(Left(), Top(), extent.Width, extent.Height);
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  if (!transparent_) {
    TColor background = color_;
    if (background == clDefault) {
      const TForm* form = ParentForm();
      background = form != nullptr ? form->Color() : clBtnFace;
    }
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = background;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
  }
  canvas.Brush.Style = bsClear;
  canvas.Font = Font();
  canvas.TabbedTextOut(0, 0, caption_);
}
