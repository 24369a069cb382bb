#include "GraphicControl.h"

#include "Exceptions.h"
#include "Form.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas& TGraphicControl::Canvas() {
  TForm* form = ParentForm();
  if (form == nullptr)
    throw Exception("Element '" + Name() + "' hat kein \374bergeordnetes Fenster");
  const TPoint origin = OriginInForm();
  TRect clip = Bounds(origin.X, origin.Y, Width(), Height());
  if (form->InPaintCycle()) clip = IntersectRect(clip, form->PaintRegion());

  TCanvas fresh(form->BackBuffer(), origin, clip);
  if (canvas_ == nullptr) {
    canvas_ = std::make_unique<TCanvas>(fresh);
    canvas_->Font = Font();
  } else {
    fresh.Brush = canvas_->Brush;
    fresh.Font = canvas_->Font;
    *canvas_ = fresh;
  }
  // Direct drawing reaches the screen at once; the paint cycle presents its region itself.
  canvas_->SetChangeHandler([this](const TRect& area) {
    if (TForm* owner = ParentForm()) owner->PresentArea(area);
  });
  return *canvas_;
}

void TGraphicControl::PaintControl(const TRect& /*region*/) {
  Paint();
}

void TGraphicControl::Paint() {}
