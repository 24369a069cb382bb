#pragma once
// A headless application with one shown-to-be main form of 300 x 200 at the screen's top-left
// corner (script positions are form positions), box glyphs for text, and a button class that
// reports every handler it ran and every paint it made outside the form's paint cycle.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoxFontEngine.h"
#include "HeadlessFormTest.h"
#include "ImageList.h"
#include "ZindleButton.h"

// One handler of the button as it returned: what it was, the state it left, and how many
// direct paints it made.
struct TButtonNote {
  std::string What;  // enter, leave, down, down2, up (right: rdown/rup, middle: mdown/mup), click
  TButtonVisualState State = vsNormal;
  int Paints = 0;
  int X = 0;
  int Y = 0;

  friend bool operator==(const TButtonNote& a, const TButtonNote& b) {
    return a.What == b.What && a.State == b.State && a.Paints == b.Paints;
  }
};

inline std::ostream& operator<<(std::ostream& os, const TButtonNote& n) {
  return os << "{" << n.What << ", state " << static_cast<int>(n.State) << ", paints " << n.Paints
            << "}";
}

class TProbeButton : public TZindleButton {
 public:
  using TZindleButton::TZindleButton;
  std::string ClassName() const override { return "TProbeButton"; }

  std::vector<TButtonNote> Notes;
  int DirectPaints = 0;  // calls of Paint outside the form's paint cycle: the repaints
  int CyclePaints = 0;
  // Runs after each handler has returned, with the note just taken.
  std::function<void(const TButtonNote&)> AfterHandler;

  void Paint() override {
    const TForm* form = ParentForm();
    ++(form != nullptr && form->InPaintCycle() ? CyclePaints : DirectPaints);
    TZindleButton::Paint();
  }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override {
    const int before = DirectPaints;
    TZindleButton::MouseDown(button, shift, X, Y);
    Note((shift & ssDouble) != 0 ? "down2" : Prefix(button) + "down", before, X, Y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override {
    const int before = DirectPaints;
    TZindleButton::MouseUp(button, shift, X, Y);
    Note(Prefix(button) + "up", before, X, Y);
  }
  void Click() override {
    const int before = DirectPaints;
    TZindleButton::Click();
    Note("click", before, 0, 0);
  }
  void MouseEnter() override {
    const int before = DirectPaints;
    TZindleButton::MouseEnter();
    Note("enter", before, 0, 0);
  }
  void MouseLeave() override {
    const int before = DirectPaints;
    TZindleButton::MouseLeave();
    Note("leave", before, 0, 0);
  }

 private:
  static std::string Prefix(TMouseButton button) {
    return button == mbRight ? "r" : button == mbMiddle ? "m" : "";
  }
  void Note(const std::string& what, int paintsBefore, int X, int Y) {
    Notes.push_back({what, State(), DirectPaints - paintsBefore, X, Y});
    if (AfterHandler) AfterHandler(Notes.back());
  }
};

// A strip of `count` images, each `width` x `height`, coloured and masked by the functions
// (x, y within one image; `clear` true marks a see-through pixel).
struct TStripSpec {
  int Width = 60;
  int Height = 80;
  int Count = 1;
  std::function<TColor(int x, int y)> Color;
  std::function<bool(int x, int y)> Clear;
};

inline void FillStrip(TImageList& list, const TStripSpec& spec) {
  list.SetWidth(spec.Width);
  list.SetHeight(spec.Height);
  TBitmap image(spec.Width * spec.Count, spec.Height);
  TBitmap mask(spec.Width * spec.Count, spec.Height);
  for (int k = 0; k < spec.Count; ++k)
    for (int y = 0; y < spec.Height; ++y)
      for (int x = 0; x < spec.Width; ++x) {
        image.SetPixel(k * spec.Width + x, y, spec.Color(x, y));
        mask.SetPixel(k * spec.Width + x, y, spec.Clear && spec.Clear(x, y) ? clWhite : clBlack);
      }
  list.Add(image, mask);
}

class ButtonApp : public HeadlessFormTest {
 protected:
  static constexpr TColor kBackground = RGB(0, 0, 90);

  ButtonApp() : HeadlessFormTest(300, 200, [] { return std::make_unique<TBoxFontEngine>(); }) {}

  void Start() override {
    HeadlessFormTest::Start();
    form->SetColor(kBackground);
  }

  TProbeButton* AddButton(const std::string& name, const TRect& bounds) {
    auto* button = new TProbeButton(form);  // owned by the form
    button->SetName(name);
    button->SetParent(form);
    button->SetBoundsRect(bounds);
    return button;
  }

  TImageList* AddList(const TStripSpec& spec, TComponent* owner) {
    auto* list = new TImageList(owner);
    FillStrip(*list, spec);
    return list;
  }
};

// A plain strip for behaviour tests: every band one colour of its own, opaque throughout.
inline TStripSpec PlainStrip() {
  TStripSpec spec;
  spec.Color = [](int, int y) { return RGB(40 + 50 * (y / 20), 120, 60); };
  return spec;
}
