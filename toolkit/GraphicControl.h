#pragma once
// A control without a window of its own: it draws on its form's back buffer.
//
// Canvas() is that back buffer with the origin at the control's top-left corner, clipped to
// the control's rectangle and, inside the form's paint cycle, to the region being painted.
// Outside the paint cycle every drawing operation is put on the screen at once, so a control
// that paints itself from a handler is seen before the handler returns. The canvas object
// stays the same for the control's life (its Brush and Font keep what they were given);
// each call of Canvas() brings its origin and clipping up to date.

#include <memory>

#include "Canvas.h"
#include "Control.h"

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  std::string ClassName() const override { return "TGraphicControl"; }

  // Throws Exception when the control is on no form.
  TCanvas& Canvas();

  void PaintControl(const TRect& region) override;

 protected:
  // Draws the control through Canvas(); the base draws nothing.
  virtual void Paint();

 private:
  std::unique_ptr<TCanvas> canvas_;
};
