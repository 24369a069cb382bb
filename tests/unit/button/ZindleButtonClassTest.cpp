// A button read from a stored layout: its properties by name in stored order,
// the image list resolved after the whole layout, and the first drawing paint
// at that moment.

#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "ComponentClass.h"
#include "LayoutParser.h"
#include "LayoutReader.h"
#include "PictureFormats.h"
#include "StandardClasses.h"
#include "ZindleButtonClass.h"

namespace {

class TLayoutForm : public TForm {
 public:
  TLayoutForm(TComponent* owner, const char* text) : TForm(owner), text_(text) {
    RegisterMethod("bBeendenClick", [this](TObject* sender) {
      ++Clicks;
      LastSender = sender;
    });
    RegisterMethod("bBeendenMouseDown",
                   [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                     Mouse.push_back({"down", sender, button, shift, x, y});
                   });
    RegisterMethod("bBeendenMouseUp",
                   [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                     Mouse.push_back({"up", sender, button, shift, x, y});
                   });
  }
  std::string ClassName() const override { return "TLayoutForm"; }

  void Read() {
    TClassRegistry classes;
    RegisterStandardClasses(classes);
    RegisterZindleButton(classes);
    TPictureFormats pictures;
    TLayoutReader(*this, classes, pictures).Read(text_, "TLayoutForm");
  }

  struct TMouseCall {
    std::string Edge;
    TObject* Sender;
    TMouseButton Button;
    TShiftState Shift;
    int X;
    int Y;
    bool operator==(const TMouseCall& o) const {
      return Edge == o.Edge && Sender == o.Sender && Button == o.Button && Shift == o.Shift &&
             X == o.X && Y == o.Y;
    }
  };

  int Clicks = 0;
  TObject* LastSender = nullptr;
  std::vector<TMouseCall> Mouse;

 private:
  const char* text_;
};

constexpr const char* kLayout = R"(object LayoutForm: TLayoutForm
  Left = 0
  Top = 0
  ClientWidth = 447
  ClientHeight = 410
  object bBeenden: TZindleButton
    Left = 259
    Top = 318
    Width = 150
    Height = 30
    ImageList = ilButton
    ImageIndex = 4
    OnClick = bBeendenClick
    OnMouseDown = bBeendenMouseDown
    OnMouseUp = bBeendenMouseUp
    Caption = 'Beenden'
    Enabled = False
    DisabledFontColor = clSilver
    RoundWidth = 12
    TextDistance = 7
    Alignment = taRightJustify
  end
  object ilButton: TImageList
    Height = 84
    Width = 60
  end
end
)";

using ButtonLayoutTest = ButtonApp;

}  // namespace

TEST_F(ButtonLayoutTest, StoredLayoutAppliesEveryPublishedProperty) {
  auto* layoutForm = new TLayoutForm(app.get(), kLayout);  // owned by the application
  layoutForm->Read();
  auto* button = dynamic_cast<TZindleButton*>(layoutForm->FindComponent("bBeenden"));
  auto* list = dynamic_cast<TImageList*>(layoutForm->FindComponent("ilButton"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(button->ImageList(), list);
  EXPECT_EQ(button->ImageIndex(),
            4);  // set while no list was there: never checked
  EXPECT_EQ(button->Caption(), "Beenden");
  EXPECT_FALSE(button->ButtonEnabled());
  EXPECT_TRUE(button->Enabled());  // the base control's stays True
  EXPECT_EQ(button->State(), vsDisabled);
  EXPECT_EQ(button->DisabledFontColor(), clSilver);
  EXPECT_EQ(button->RoundWidth(), 12);
  EXPECT_EQ(button->TextDistance(), 7);
  EXPECT_EQ(button->Alignment(), taRightJustify);
  EXPECT_EQ(button->Left(), 259);
  EXPECT_EQ(button->Width(), 150);
  // The list's arrival painted, and that paint set the height to Round(84 / 4).
  EXPECT_EQ(button->Height(), 21);
  EXPECT_EQ(button->ComponentState() & csLoading, 0u);
  ASSERT_TRUE(button->OnClick);
  button->OnClick(button);
  EXPECT_EQ(layoutForm->Clicks, 1);
  EXPECT_EQ(layoutForm->LastSender, button);
  // The mouse handlers are bound by name as well and hear every press and release, the
  // disabled button's included.
  ASSERT_TRUE(button->OnMouseDown);
  ASSERT_TRUE(button->OnMouseUp);
  button->PerformMouseDown(mbRight, ssRight | ssCtrl, false, 3, 4);
  button->PerformMouseUp(mbRight, ssCtrl, 149, -2);
  using TCall = TLayoutForm::TMouseCall;
  EXPECT_EQ(layoutForm->Mouse,
            (std::vector<TCall>{{"down", button, mbRight, ssRight | ssCtrl, 3, 4},
                                {"up", button, mbRight, ssCtrl, 149, -2}}));
}

TEST_F(ButtonLayoutTest, StoredReferenceToSomethingElseThanAnImageListIsRejected) {
  const char* layout = R"(object LayoutForm: TLayoutForm
  object bOther: TZindleButton
    ImageList = bSelf
  end
  object bSelf: TZindleButton
  end
end
)";
  auto* layoutForm = new TLayoutForm(app.get(), layout);
  EXPECT_THROW(layoutForm->Read(), ELayoutError);
}

TEST_F(ButtonLayoutTest, StoredAlignmentAcceptsOnlyItsMembers) {
  const char* layout = R"(object LayoutForm: TLayoutForm
  object bOther: TZindleButton
    Alignment = taMiddle
  end
end
)";
  auto* layoutForm = new TLayoutForm(app.get(), layout);
  EXPECT_THROW(layoutForm->Read(), ELayoutError);
}
