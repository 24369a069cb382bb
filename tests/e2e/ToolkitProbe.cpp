// toolkit_probe: the toolkit's application loop on a platform backend (SDL on Linux, Win32 on
// Windows: ToolkitProbeBackend.h), with one borderless, centred 447 x 410 form (dark blue) and one
// coloured control on it, for sdl_toolkit_e2e.sh and win32/toolkit_fault_e2e.sh.
// The control (red, at (100, 100), 100 x 50, the pointing hand over it) reports on stdout
// what reaches it, one line a notice: enter, leave, down X Y, up X Y, click, dblclick.
// "painted" follows the control's first paint. A middle press raises a fault after its line,
// which the application reports in an error box. The entry routine is the launcher's: Initialize,
// Title, CreateForm, Run, the exit step, exit code 0.

#include <cstdio>
#include <memory>

#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "GraphicControl.h"
#include "ToolkitProbeBackend.h"

namespace {

void Say(const char* line) {
  std::puts(line);
  std::fflush(stdout);
}

class TProbeControl : public TGraphicControl {
 public:
  explicit TProbeControl(TComponent* owner) : TGraphicControl(owner) {}
  std::string ClassName() const override { return "TProbeControl"; }

 protected:
  void Paint() override {
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = RGB(220, 40, 40);
    canvas.FillRect(ClientRect());
    if (!painted_) Say("painted");
    painted_ = true;
  }
  void MouseEnter() override {
    Say("enter");
    TGraphicControl::MouseEnter();
  }
  void MouseLeave() override {
    Say("leave");
    TGraphicControl::MouseLeave();
  }
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override {
    std::printf("down %d %d %d\n", button, X, Y);
    std::fflush(stdout);
    if (button == mbMiddle) throw Exception("Probefehler f\374r Tests");
    TGraphicControl::MouseDown(button, shift, X, Y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override {
    std::printf("up %d %d %d\n", button, X, Y);
    std::fflush(stdout);
    TGraphicControl::MouseUp(button, shift, X, Y);
  }
  void Click() override {
    Say("click");
    TGraphicControl::Click();
  }
  void DblClick() override {
    Say("dblclick");
    TGraphicControl::DblClick();
  }

 private:
  bool painted_ = false;
};

class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner) : TForm(owner) {}
  std::string ClassName() const override { return "TProbeForm"; }

  // Built in code: the probe has no stored layout.
  void LoadLayout() override {
    SetBorderStyle(bsNone);
    SetCaption("Tavrinor");
    SetClientWidth(447);
    SetClientHeight(410);
    SetColor(RGB(20, 30, 90));
    SetPosition(poScreenCenter);
    auto* control = new TProbeControl(this);  // owned by the form
    control->SetBounds(100, 100, 100, 50);
    control->SetCursor(crHandPoint);
    control->SetParent(this);
  }
};

TProbeForm* ProbeForm = nullptr;

}  // namespace

int main() {
  std::unique_ptr<TBackend> backend;
  try {
    backend = CreateToolkitProbeBackend();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  TApplication application(std::move(backend), TResourceTable());
  application.Initialize();
  application.SetTitle("Tavrinor");
  application.CreateForm(ProbeForm);
  application.Run();
  application.ExitStep();
  return 0;
}
