// The key of the button's face cache: a changed input must ask for a new face, an unchanged
// spec for none, whatever the input is.

#include <functional>
#include <string>

#include "ButtonFaceKey.h"
#include "ButtonFixture.h"

namespace {

class ButtonFaceKeyTest : public ButtonApp {
 protected:
  TButtonFaceSpec Base(const TImageList* strip) const {
    TButtonFaceSpec spec;
    spec.Strip = strip;
    spec.ImageIndex = 0;
    spec.Band = vsHot;
    spec.Width = 150;
    spec.Height = 20;
    spec.Caption = "Abc";
    spec.Font.Name = "Arial";
    spec.Font.Height = -11;
    spec.Font.Color = clWindowText;
    spec.RoundWidth = 15;
    spec.TextDistance = 5;
    spec.Alignment = taCenter;
    return spec;
  }
};

TEST_F(ButtonFaceKeyTest, EveryInputChangedAloneAsksForANewFace) {
  TImageList* strip = AddList(PlainStrip(), form);
  TImageList* other = AddList(PlainStrip(), form);
  struct Case {
    const char* Name;
    std::function<void(TButtonFaceSpec&)> Change;
  };
  const Case cases[] = {
      {"another strip", [&](TButtonFaceSpec& s) { s.Strip = other; }},
      {"the strip refilled in place",
       [&](TButtonFaceSpec&) {
         strip->Clear();
         FillStrip(*strip, PlainStrip());
       }},
      {"image index", [](TButtonFaceSpec& s) { s.ImageIndex = 1; }},
      {"band", [](TButtonFaceSpec& s) { s.Band = vsPressed; }},
      {"width", [](TButtonFaceSpec& s) { s.Width = 151; }},
      {"height", [](TButtonFaceSpec& s) { s.Height = 21; }},
      {"caption", [](TButtonFaceSpec& s) { s.Caption = "Abd"; }},
      {"caption one letter longer", [](TButtonFaceSpec& s) { s.Caption = "Abcd"; }},
      {"font name", [](TButtonFaceSpec& s) { s.Font.Name = "Times New Roman"; }},
      {"font height", [](TButtonFaceSpec& s) { s.Font.Height = -12; }},
      {"font style", [](TButtonFaceSpec& s) { s.Font.Style = fsBold; }},
      {"font charset", [](TButtonFaceSpec& s) { s.Font.Charset = ANSI_CHARSET; }},
      {"font pitch", [](TButtonFaceSpec& s) { s.Font.Pitch = fpFixed; }},
      {"caption colour", [](TButtonFaceSpec& s) { s.Font.Color = clSilver; }},
      {"the scheme's colour behind the caption's",
       [&](TButtonFaceSpec&) { backend->SetSystemColor(8, RGB(200, 0, 0)); }},
      {"round width", [](TButtonFaceSpec& s) { s.RoundWidth = 14; }},
      {"text distance", [](TButtonFaceSpec& s) { s.TextDistance = 6; }},
      {"alignment", [](TButtonFaceSpec& s) { s.Alignment = taRightJustify; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TButtonFaceKey key;
    key.Record(Base(strip));
    ASSERT_TRUE(key.Matches(Base(strip))) << "an unchanged spec asked for a new face";
    TButtonFaceSpec changed = Base(strip);
    c.Change(changed);
    EXPECT_FALSE(key.Matches(changed));
  }
}

TEST_F(ButtonFaceKeyTest, KeepsTheCaptionItWasGiven) {
  TImageList* strip = AddList(PlainStrip(), form);
  TButtonFaceKey key;
  EXPECT_FALSE(key.Matches(Base(strip))) << "nothing recorded yet";
  {
    std::string caption = "Installation starten";
    TButtonFaceSpec spec = Base(strip);
    spec.Caption = caption;
    key.Record(spec);
    caption.assign(caption.size(), 'x');  // the recorded spec's own text is gone
  }
  const std::string same = "Installation starten";
  TButtonFaceSpec spec = Base(strip);
  spec.Caption = same;
  EXPECT_TRUE(key.Matches(spec));
  key.Forget();
  EXPECT_FALSE(key.Matches(spec));
  TButtonFaceSpec noStrip = Base(nullptr);
  key.Record(noStrip);
  EXPECT_FALSE(key.Matches(noStrip)) << "a face without a strip is never composed";
}

}  // namespace
