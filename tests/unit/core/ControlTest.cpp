// Controls on their parent: z-order, fonts that follow the parent, destruction.

#include "Exceptions.h"
#include "HeadlessApp.h"

namespace {

TFont Font(const char* name, int height, TColor color = clWindowText) {
  TFont font;
  font.Name = name;
  font.Height = height;
  font.Color = color;
  return font;
}

}  // namespace

TEST_F(HeadlessApp, ChildrenKeepInsertionOrderAsZOrder) {
  TLogControl* a = AddControl("A", Bounds(0, 0, 50, 50));
  TLogControl* b = AddControl("B", Bounds(25, 25, 50, 50));
  ASSERT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(form->Controls(0), a);
  EXPECT_EQ(form->Controls(1), b);
  EXPECT_THROW(form->Controls(2), Exception);

  struct Case {
    TPoint At;
    bool AllowDisabled;
    TControl* Expected;
  };
  b->SetEnabled(false);
  // `b` lies above `a` but is disabled. At (30, 30), where both lie, the hit falls through to `a`
  // unless disabled controls are allowed. Right and bottom edges are exclusive: `b` covers 25 to
  // 74, so x = 74 hits and x = 75 misses.
  const Case cases[] = {
      {{10, 10}, false, a},       {{30, 30}, false, a},      {{30, 30}, true, b},
      {{74, 74}, true, b},        {{75, 74}, true, nullptr}, {{49, 49}, false, a},
      {{150, 90}, true, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(form->ControlAtPos(c.At, c.AllowDisabled), c.Expected)
        << c.At.X << "," << c.At.Y << " " << c.AllowDisabled;
}

TEST_F(HeadlessApp, ChildFollowsItsParentsFontUntilGivenItsOwn) {
  form->SetFont(Font("MS Sans Serif", -11));
  TLogControl* follower = AddControl("F", Bounds(0, 0, 10, 10));
  TLogControl* own = AddControl("O", Bounds(0, 0, 10, 10));
  EXPECT_EQ(follower->Font(), form->Font());  // taken on joining the parent
  EXPECT_TRUE(follower->ParentFont());

  // Setting a font of its own cuts the control loose from the parent; a font passed down by the
  // form, as below, leaves ParentFont true.
  own->SetFont(Font("Arial", -9, RGB(255, 211, 80)));
  EXPECT_FALSE(own->ParentFont());

  form->SetFont(Font("Verdana", -13));
  EXPECT_EQ(follower->Font().Name, "Verdana");
  EXPECT_EQ(follower->Font().Height, -13);
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(own->Font().Name, "Arial");

  // Takes the parent's font over at once, without waiting for the form's next change.
  own->SetParentFont(true);
  EXPECT_EQ(own->Font(), form->Font());
}

TEST_F(HeadlessApp, ReparentingMovesTheControlToTheTopOfItsNewParent) {
  TForm* other = nullptr;
  app->CreateForm(other);
  other->SetFont(Font("Courier", -12));
  TLogControl* a = AddControl("A", Bounds(0, 0, 10, 10));
  AddControl("B", Bounds(0, 0, 10, 10));
  // Joining the new parent also leaves the old one, where just B remains, and brings in the new
  // parent's font because `a` never had its own.
  a->SetParent(other);
  EXPECT_EQ(form->ControlCount(), 1);
  ASSERT_EQ(other->ControlCount(), 1);
  EXPECT_EQ(other->Controls(0), a);
  EXPECT_EQ(a->Font().Name, "Courier");
  EXPECT_EQ(a->ParentForm(), other);
  a->SetParent(nullptr);
  EXPECT_EQ(other->ControlCount(), 0);
  EXPECT_EQ(a->ParentForm(), nullptr);
  EXPECT_THROW(form->SetParent(form), Exception);
}

TEST_F(HeadlessApp, DestroyedControlLeavesItsParentAndMarksItsArea) {
  TLogControl* a = AddControl("A", Bounds(20, 30, 10, 10));
  // Empties the region first, so that what is marked afterwards can only come from the control's
  // destruction.
  form->PaintInvalid();
  a->Free();
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(form->InvalidRegion(), Bounds(20, 30, 10, 10));
  EXPECT_EQ(form->FindComponent("A"), nullptr);
}

// Owner and parent are different here. The form destroys the controls that sit on it whoever owns
// them, and the control has to leave its owner's list on the way, or `keeper` would delete it a
// second time.
TEST_F(HeadlessApp, ControlOwnedElsewhereDiesWithTheFormItSitsOn) {
  TComponent keeper(nullptr);
  auto* stranger = new TLogControl(&keeper, "S", &log);
  stranger->SetParent(form);
  TWatched<TControl> watch(stranger);
  form->Free();
  // The fixture's pointer is cleared because the form it named is gone.
  form = nullptr;
  EXPECT_FALSE(watch);
  EXPECT_EQ(keeper.ComponentCount(), 0);
}

TEST_F(HeadlessApp, FormDestructionReleasesTheCaptureOnce) {
  TLogControl* a = AddControl("A", Bounds(0, 0, 10, 10));
  form->Show();
  a->SetMouseCapture(true);
  EXPECT_TRUE(Window().HasCapture);
  form->Free();
  form = nullptr;
  // Destroying the control and destroying the window could each end the capture; it must be
  // released just once. The window's record is still readable after the window itself is gone.
  EXPECT_EQ(Window().CaptureCalls, (std::vector<std::string>{"set", "release"}));
  EXPECT_FALSE(Window().Alive);
  EXPECT_EQ(app->MainForm(), nullptr);
}

TEST_F(HeadlessApp, MethodsAreFoundByNameWithoutRegardToCase) {
  int calls = 0;
  form->RegisterMethod("bBeendenClick", [&](TObject*) { ++calls; });
  form->RegisterMethod("FormCreate", [](TObject*) {});
  const TNotifyEvent* method = form->FindMethod("BBEENDENCLICK");
  ASSERT_NE(method, nullptr);
  (*method)(form);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(form->FindMethod("lIEClick"), nullptr);
  // Same name in another case, so it replaces the first entry: 1 + 10 = 11. A lookup that still
  // found the old method would give 2.
  form->RegisterMethod("bbeendenclick", [&](TObject*) { calls += 10; });
  (*form->FindMethod("bBeendenClick"))(form);
  EXPECT_EQ(calls, 11);
}

TEST_F(HeadlessApp, StoredSettingsAreKept) {
  form->SetScaled(false);
  form->SetOldCreateOrder(false);
  form->SetPixelsPerInch(96);
  form->SetTextHeight(13);
  form->SetCaption("Tavrinor");
  form->SetBorderStyle(bsNone);
  EXPECT_FALSE(form->Scaled());
  EXPECT_FALSE(form->OldCreateOrder());
  EXPECT_EQ(form->PixelsPerInch(), 96);
  EXPECT_EQ(form->TextHeight(), 13);
  EXPECT_EQ(form->Caption(), "Tavrinor");
  EXPECT_EQ(form->BorderStyle(), bsNone);
  form->SetClientWidth(447);
  form->SetClientHeight(410);
  EXPECT_EQ(form->BackBuffer().Width(), 447);
  EXPECT_EQ(form->BackBuffer().Height(), 410);
  // The client size set on the form has reached its existing window and the back buffer; the
  // position stays at (0, 0).
  EXPECT_EQ(Window().Bounds, Bounds(0, 0, 447, 410));
}

TEST_F(HeadlessApp, NewWindowCarriesTheFormsSettings) {
  TForm* other = nullptr;
  app->CreateForm(other);
  other->SetCaption("Tavrinor");
  other->SetBorderStyle(bsNone);
  other->SetColor(clBlack);
  other->SetBounds(5, 6, 447, 410);
  // This form is not the main one and has no window until now. It is therefore created from the
  // settings made above, and creating it does not show it.
  other->HandleNeeded();
  const THeadlessWindowRecord& record = backend->LastWindow();
  EXPECT_EQ(record.Params.Caption, "Tavrinor");
  EXPECT_TRUE(record.Params.Borderless);
  EXPECT_EQ(record.Params.Color, clBlack);
  EXPECT_EQ(record.Params.ClientWidth, 447);
  EXPECT_EQ(record.Params.ClientHeight, 410);
  EXPECT_EQ(record.Bounds, Bounds(5, 6, 447, 410));
  EXPECT_FALSE(record.Shown);
}
