#pragma once
// A control that writes every notice it receives into a log shared by the test, so dispatch
// orders can be compared with a table. Entries read "<tag>.<what>":
//   down / up (left), rdown / rup, mdown / mup (right, middle), down2 (a press carrying
//   ssDouble), click, dblclick, enter, leave, move.

#include <string>
#include <vector>

#include "GraphicControl.h"
#include "Types.h"

struct TMouseRecord {
  std::string What;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  int X = 0;
  int Y = 0;
};

class TLogControl : public TGraphicControl {
 public:
  TLogControl(TComponent* owner, std::string tag, std::vector<std::string>* log)
      : TGraphicControl(owner), tag_(std::move(tag)), log_(log) {}
  std::string ClassName() const override { return "TLogControl"; }

  std::vector<TMouseRecord> Mouse;  // presses and releases with their arguments
  TColor PaintColor = clNone;       // what Paint fills the control with; clNone: nothing
  int PaintCount = 0;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override {
    const std::string what = (shift & ssDouble) != 0 ? "down2" : Prefix(button) + "down";
    Note(what);
    Mouse.push_back({what, button, shift, X, Y});
    TGraphicControl::MouseDown(button, shift, X, Y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override {
    const std::string what = Prefix(button) + "up";
    Note(what);
    Mouse.push_back({what, button, shift, X, Y});
    TGraphicControl::MouseUp(button, shift, X, Y);
  }
  void MouseMove(TShiftState shift, int X, int Y) override {
    Mouse.push_back({"move", mbLeft, shift, X, Y});
    TGraphicControl::MouseMove(shift, X, Y);
  }
  void Click() override {
    Note("click");
    TGraphicControl::Click();
  }
  void DblClick() override {
    Note("dblclick");
    TGraphicControl::DblClick();
  }
  void MouseEnter() override {
    Note("enter");
    TGraphicControl::MouseEnter();
  }
  void MouseLeave() override {
    Note("leave");
    TGraphicControl::MouseLeave();
  }
  void Paint() override {
    ++PaintCount;
    if (PaintColor == clNone) return;
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = PaintColor;
    canvas.FillRect(ClientRect());
  }

 private:
  static std::string Prefix(TMouseButton button) {
    return button == mbRight ? "r" : button == mbMiddle ? "m" : "";
  }
  void Note(const std::string& what) {
    if (log_ != nullptr) log_->push_back(tag_ + "." + what);
  }

  std::string tag_;
  std::vector<std::string>* log_;
};
