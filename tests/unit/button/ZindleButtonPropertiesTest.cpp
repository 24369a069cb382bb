// Construction, the published properties with their repaints and the image list reference.

#include <memory>

#include "ButtonFixture.h"

namespace {

class ButtonPropertiesTest : public ButtonApp {
 protected:
  void SetUp() override {
    ButtonApp::SetUp();
    button = AddButton("bTest", Bounds(10, 10, 150, 30));
  }
  TProbeButton* button = nullptr;
};

}  // namespace

TEST_F(ButtonPropertiesTest, ConstructionSetsTheDefaultsWithoutPainting) {
  auto* fresh = new TProbeButton(form);
  EXPECT_EQ(fresh->Width(), 30);
  EXPECT_EQ(fresh->Height(), 30);
  EXPECT_EQ(fresh->RoundWidth(), 15);
  EXPECT_TRUE(fresh->ButtonEnabled());
  EXPECT_EQ(fresh->DisabledFontColor(), clSilver);
  EXPECT_EQ(fresh->State(), vsNormal);
  EXPECT_EQ(fresh->TextDistance(), 5);
  EXPECT_EQ(fresh->Alignment(), taCenter);
  EXPECT_EQ(fresh->ImageList(), nullptr);
  EXPECT_EQ(fresh->ImageIndex(), 0);
  EXPECT_EQ(fresh->Caption(), "");
  EXPECT_EQ(fresh->TextLeft(), 0);
  EXPECT_EQ(fresh->Buffer().PixelFormat(), pf24bit);
  EXPECT_EQ(fresh->DirectPaints, 0);
  EXPECT_EQ(fresh->ClassName(), "TProbeButton");
  EXPECT_EQ(fresh->Owner(), form);
}

TEST_F(ButtonPropertiesTest, SettersRepaintExactlyWhereTheTableSays) {
  TImageList* list = AddList(PlainStrip(), form);
  struct Case {
    const char* Name;
    std::function<void(TZindleButton&)> Set;
    int Repaints;
  };
  // Each setter twice with the value it already has after the first call: no setter compares.
  const Case cases[] = {
      {"ImageList set", [list](TZindleButton& b) { b.SetImageList(list); }, 1},
      {"ImageList none", [](TZindleButton& b) { b.SetImageList(nullptr); }, 0},
      {"ImageIndex", [](TZindleButton& b) { b.SetImageIndex(0); }, 1},
      {"Caption", [](TZindleButton& b) { b.SetCaption("Beenden"); }, 1},
      {"Enabled True", [](TZindleButton& b) { b.SetButtonEnabled(true); }, 1},
      {"Enabled False", [](TZindleButton& b) { b.SetButtonEnabled(false); }, 1},
      {"DisabledFontColor", [](TZindleButton& b) { b.SetDisabledFontColor(clSilver); }, 0},
      {"RoundWidth", [](TZindleButton& b) { b.SetRoundWidth(15); }, 0},
      {"TextDistance", [](TZindleButton& b) { b.SetTextDistance(5); }, 1},
      {"Alignment", [](TZindleButton& b) { b.SetAlignment(taCenter); }, 1},
      {"Font", [](TZindleButton& b) { b.SetFont(TFont{}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int round = 0; round < 2; ++round) {
      const int before = button->DirectPaints;
      c.Set(*button);
      EXPECT_EQ(button->DirectPaints - before, c.Repaints);
    }
  }
}

TEST_F(ButtonPropertiesTest, EnabledSetsTheStateAndLeavesTheBaseControlEnabled) {
  button->SetButtonEnabled(false);
  EXPECT_FALSE(button->ButtonEnabled());
  EXPECT_EQ(button->State(), vsDisabled);
  EXPECT_TRUE(button->Enabled());
  button->SetButtonEnabled(true);
  EXPECT_EQ(button->State(), vsNormal);
  EXPECT_TRUE(button->Enabled());
}

TEST_F(ButtonPropertiesTest, ImageIndexIsClampedAboveOnlyAndOnlyAgainstAList) {
  TStripSpec three = PlainStrip();
  three.Count = 3;
  TStripSpec none = PlainStrip();
  none.Count = 0;
  TImageList* one = AddList(PlainStrip(), form);
  TImageList* list3 = AddList(three, form);
  TImageList* empty = AddList(none, form);
  ASSERT_EQ(one->Count(), 1);
  ASSERT_EQ(list3->Count(), 3);
  ASSERT_EQ(empty->Count(), 0);
  struct Case {
    TImageList* List;
    int Value;
    int Stored;
  };
  const Case cases[] = {
      {one, 5, 0},    {one, 0, 0},     {one, -3, -3},     {list3, 2, 2},     {list3, 3, 2},
      {empty, 0, -1}, {empty, -1, -1}, {nullptr, 42, 42}, {nullptr, -7, -7}, {one, INT32_MAX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.Value);
    button->SetImageList(c.List);
    button->SetImageIndex(c.Value);
    EXPECT_EQ(button->ImageIndex(), c.Stored);
  }
  // An index stored without a list is not checked when a list arrives later.
  button->SetImageList(nullptr);
  button->SetImageIndex(9);
  button->SetImageList(one);
  EXPECT_EQ(button->ImageIndex(), 9);
}

TEST_F(ButtonPropertiesTest, ReadingEnabledSetsTheStateWithoutRepainting) {
  button->SetImageList(AddList(PlainStrip(), form));
  for (const bool enabled : {true, false}) {
    button->SetButtonEnabled(enabled);
    const int paints = button->DirectPaints;
    EXPECT_EQ(button->ReadButtonEnabled(), enabled);
    EXPECT_EQ(button->State(), enabled ? vsNormal : vsDisabled);
    EXPECT_EQ(button->DirectPaints, paints);
  }
}

TEST_F(ButtonPropertiesTest, PaintWithoutAListLeavesTheAreaAndTheHeight) {
  TCanvas canvas(form->BackBuffer());
  canvas.Brush.Color = RGB(1, 2, 3);
  canvas.FillRect(form->BackBuffer().BoundsRect());
  const TBitmap before = form->BackBuffer();
  button->SetCaption("Beenden");
  button->SetButtonEnabled(false);
  EXPECT_EQ(button->Height(), 30);
  EXPECT_EQ(button->DirectPaints, 2);
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      ASSERT_EQ(form->BackBuffer().Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  // Without a list the disabled paint leaves the state as SetButtonEnabled made it.
  EXPECT_EQ(button->State(), vsDisabled);
}

TEST_F(ButtonPropertiesTest, ClearingTheListKeepsTheLastDrawing) {
  button->SetImageList(AddList(PlainStrip(), form));
  const TColor drawn = form->BackBuffer().Pixel(80, 20);
  EXPECT_EQ(drawn, RGB(40, 120, 60));
  button->SetImageList(nullptr);
  button->SetCaption("");
  EXPECT_EQ(form->BackBuffer().Pixel(80, 20), drawn);
  EXPECT_EQ(button->Height(), 20);
}

TEST_F(ButtonPropertiesTest, DisabledFontColorAndRoundWidthShowAtTheNextRepaintOnly) {
  button->SetImageList(AddList(PlainStrip(), form));
  button->SetButtonEnabled(false);
  button->SetCaption("W");  // one box glyph of the disabled colour, centred
  const TBitmap shown = form->BackBuffer();
  button->SetDisabledFontColor(RGB(200, 10, 10));
  button->SetRoundWidth(40);
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      ASSERT_EQ(form->BackBuffer().Pixel(x, y), shown.Pixel(x, y));
  button->SetTextDistance(5);
  int red = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 160; ++x) red += form->BackBuffer().Pixel(x, y) == RGB(200, 10, 10);
  EXPECT_GT(red, 0);
}

// Removal notices: the list shares the button's owner, so the owner tells the button.
TEST_F(ButtonPropertiesTest, FreeingAListOfTheSameOwnerDropsTheReference) {
  TImageList* list = AddList(PlainStrip(), form);
  button->SetImageList(list);
  const int paints = button->DirectPaints;
  list->Free();
  EXPECT_EQ(button->ImageList(), nullptr);
  EXPECT_EQ(button->DirectPaints, paints);  // dropping the list does not repaint
  button->SetCaption("x");                  // and painting afterwards draws nothing
}

// A list owned elsewhere and freed first must not leave the button pointing at it.
TEST_F(ButtonPropertiesTest, FreeingAListOfAnotherOwnerDropsTheReference) {
  {
    auto list = std::make_unique<TImageList>(nullptr);
    FillStrip(*list, PlainStrip());
    button->SetImageList(list.get());
  }
  EXPECT_EQ(button->ImageList(), nullptr);
  button->SetCaption("x");

  auto otherOwner = std::make_unique<TComponent>(nullptr);
  TImageList* owned = AddList(PlainStrip(), otherOwner.get());
  button->SetImageList(owned);
  otherOwner.reset();
  EXPECT_EQ(button->ImageList(), nullptr);
  button->SetButtonEnabled(true);
}

TEST_F(ButtonPropertiesTest, AButtonMovedToAnotherOwnerStillHearsOfItsList) {
  TImageList* list = AddList(PlainStrip(), form);
  button->SetImageList(list);
  auto otherOwner = std::make_unique<TComponent>(nullptr);
  otherOwner->InsertComponent(button);
  list->Free();
  EXPECT_EQ(button->ImageList(), nullptr);
  button->SetCaption("x");
  otherOwner->RemoveComponent(button);
  form->InsertComponent(button);
}

TEST_F(ButtonPropertiesTest, ReplacingTheListStopsListeningToTheOldOne) {
  auto first = std::make_unique<TImageList>(nullptr);
  FillStrip(*first, PlainStrip());
  TImageList* second = AddList(PlainStrip(), form);
  button->SetImageList(first.get());
  button->SetImageList(second);
  first.reset();
  EXPECT_EQ(button->ImageList(), second);
}

TEST_F(ButtonPropertiesTest, NoticesOfOtherComponentsLeaveTheListAlone) {
  TImageList* list = AddList(PlainStrip(), form);
  button->SetImageList(list);
  auto* other = new TImageList(form);
  other->Free();
  EXPECT_EQ(button->ImageList(), list);
  button->Notification(list, opInsert);
  EXPECT_EQ(button->ImageList(), list);
}

TEST_F(ButtonPropertiesTest, AButtonFreedBeforeItsListLeavesTheListUsable) {
  auto list = std::make_unique<TImageList>(nullptr);
  FillStrip(*list, PlainStrip());
  button->SetImageList(list.get());
  button->Free();
  button = nullptr;
  list.reset();  // no notice may reach the freed button
}
