// The mouse dispatch through the real loop: the headless script feeds the events, the form
// routes them, the idle step adds enter and leave.

#include <functional>

#include "HeadlessApp.h"

namespace {

// Control A: (10, 10) - (60, 30); control B: (100, 10) - (150, 30); the rest is the form.
constexpr TPoint kOnA{20, 15};
// Inside A like kOnA but another pixel, so a return to the control is a move to a new position.
constexpr TPoint kOnA2{25, 17};
constexpr TPoint kOnB{110, 15};
constexpr TPoint kOnForm{80, 50};

using Script = std::function<void(THeadlessBackend&)>;

// Steps scripts the events before the loop runs, and Expected is the whole log in exact order.
// Clicks counts OnClick calls apart from the "A.click" entry, which TLogControl::Click writes
// before it calls the inherited method. Moves leave no entry, since MouseMove only adds to Mouse.
struct SequenceCase {
  const char* Name;
  Script Steps;
  std::vector<std::string> Expected;
  int Clicks;
};

void Move(THeadlessBackend& b, TPoint p) {
  b.MoveTo(p.X, p.Y);
}

// Two enabled controls that don't overlap. The form owns both, so a test that frees one, or the
// form, also clears the pointer it kept here.
class DispatchTest : public HeadlessApp {
 protected:
  void SetUp() override {
    HeadlessApp::SetUp();
    // Tests with a table call SetUp again on the same fixture object, where the member initialiser
    // doesn't run a second time. Without this line the clicks of one row would be added to the
    // next.
    clicks = 0;
    a = AddControl("A", Bounds(10, 10, 50, 20));
    b = AddControl("B", Bounds(100, 10, 50, 20));
    a->OnClick = [this](TObject* sender) {
      EXPECT_EQ(sender, a);
      ++clicks;
    };
  }

  TLogControl* a = nullptr;
  TLogControl* b = nullptr;
  int clicks = 0;
};

}  // namespace

// In the rows with a click, "A.click" comes before "A.up": Click runs from the release before
// MouseUp is called. A release off the control still gives "A.up", without the click.
TEST_F(DispatchTest, SequencesReachTheControlInThePlatformsOrder) {
  const SequenceCase cases[] = {
      {"click, then away",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), s.Release(), Move(s, kOnForm); },
       {"A.enter", "A.down", "A.click", "A.up", "A.leave"},
       1},
      {"press, move off, release outside",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), Move(s, kOnForm), s.Release(); },
       {"A.enter", "A.down", "A.leave", "A.up"},
       0},
      {"press, move off and back, release inside",
       [](THeadlessBackend& s) {
         // The hold outlives the trip over the form. Only the place of the release decides, and
         // (25, 17) is inside A, so the click comes although the pointer had left in between.
         Move(s, kOnA), s.Press(), Move(s, kOnForm), Move(s, kOnA2), s.Release();
       },
       {"A.enter", "A.down", "A.leave", "A.enter", "A.click", "A.up"},
       1},
      {"press on A, release over B",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), Move(s, kOnB), s.Release(); },
       {"A.enter", "A.down", "A.leave", "A.up"},
       0},
      {"double click",
       [](THeadlessBackend& s) {
         // The second press gives "A.dblclick" and then "A.down2", the entry for a press carrying
         // ssDouble. Its release gives "A.up" but no second click, so the count stays 1.
         Move(s, kOnA), s.Press(), s.Release(), s.DoublePress(), s.Release();
       },
       {"A.enter", "A.down", "A.click", "A.up", "A.dblclick", "A.down2", "A.up"},
       1},
      {"right press and release",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(mbRight), s.Release(mbRight); },
       {"A.enter", "A.rdown", "A.rup"},
       0},
      {"middle press and release",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(mbMiddle), s.Release(mbMiddle); },
       {"A.enter", "A.mdown", "A.mup"},
       0},
      {"right press outside the control, left press on it",
       [](THeadlessBackend& s) {
         // The right press lands on the form, which writes nothing to the log, and takes no
         // capture. Its release therefore goes to A, now under the pointer, as an "A.rup" without
         // an "A.rdown".
         Move(s, kOnForm), s.Press(mbRight), Move(s, kOnA), s.Release(mbRight), s.Press(),
             s.Release();
       },
       {"A.enter", "A.rup", "A.down", "A.click", "A.up"},
       1},
      {"left press, then the system cancels the mouse mode",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), s.CancelMode(); },
       {"A.enter", "A.down", "A.up"},
       0},
      {"press before the program was idle after the pointer arrived",
       [](THeadlessBackend& s) {
         // Within the burst the program doesn't become idle, so the press is dispatched before any
         // enter is worked out. "A.enter" follows once the burst has ended, after "A.down".
         s.BeginBurst();
         Move(s, kOnA), s.Press();
         s.EndBurst();
         s.Release();
       },
       {"A.down", "A.enter", "A.click", "A.up"},
       1},
      {"right press while the left button is held goes to the holder",
       [](THeadlessBackend& s) {
         // The left press made A the holder, so the right button's events reach A although the
         // pointer is at (110, 15) over B. The right release doesn't end the hold: the left
         // release still arrives at A, and being outside A it makes no click.
         Move(s, kOnA), s.Press(), Move(s, kOnB), s.Press(mbRight), s.Release(mbRight), s.Release();
       },
       {"A.enter", "A.down", "A.leave", "A.rdown", "A.rup", "A.up"},
       0},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The framework has already set the fixture up once, so each row first tears that down and
    // then builds its own. No capture, remembered control or log entry passes from one row to the
    // next.
    TearDown();
    SetUp();
    c.Steps(*backend);
    RunApp();
    EXPECT_EQ(log, c.Expected);
    EXPECT_EQ(clicks, c.Clicks);
    // Holds for every row, cancelled and outside releases included: neither the application nor
    // the window may be left with a capture. They are two separate states, so both are checked.
    EXPECT_EQ(app->CaptureControl(), nullptr);
    EXPECT_FALSE(Window().HasCapture);
  }
}

TEST_F(DispatchTest, PositionsAreRelativeToTheReceiverAndShiftCarriesTheButtons) {
  Move(*backend, kOnA);
  // ssShift is given for this press only. The later release and moves are expected without it.
  backend->Press(mbLeft, ssShift);
  Move(*backend, kOnForm);
  backend->Release();
  Move(*backend, kOnA);
  backend->Press();
  // Ends the second press without a release from the script. A hears of it as a fourth button
  // record, an "up" with made-up arguments.
  backend->CancelMode();
  RunApp();

  std::vector<TMouseRecord> buttons;
  std::vector<TMouseRecord> moves;
  // Mouse keeps moves and button events in one list. The split keeps the order within each kind,
  // which gives down, up, down, up for the buttons.
  for (const TMouseRecord& r : a->Mouse) (r.What == "move" ? moves : buttons).push_back(r);
  // Must stop the test on a mismatch, because the code below indexes up to buttons[3].
  ASSERT_EQ(buttons.size(), 4u);
  const TMouseRecord& down = buttons[0];
  EXPECT_EQ(down.What, "down");
  // A's corner is at (10, 10), so form point (20, 15) arrives as (10, 5). The release at (80, 50)
  // arrives as (70, 40), beyond A's size of 50 x 20.
  EXPECT_EQ(down.X, kOnA.X - 10);
  EXPECT_EQ(down.Y, kOnA.Y - 10);
  // The shift state of a press already includes the button that went down. That of the release,
  // below, no longer includes the button that came up.
  EXPECT_EQ(down.Shift, ssShift | ssLeft);
  const TMouseRecord& up = buttons[1];  // captured: the release off the control still comes
  EXPECT_EQ(up.What, "up");
  EXPECT_EQ(up.X, kOnForm.X - 10);
  EXPECT_EQ(up.Y, kOnForm.Y - 10);
  EXPECT_EQ(up.Shift, 0u);
  const TMouseRecord& cancelled = buttons[3];
  EXPECT_EQ(cancelled.What, "up");
  EXPECT_EQ(cancelled.Button, mbLeft);
  // (-1, -1) lies outside the control, whose own coordinates start at (0, 0), so a cancelled press
  // can't count as a click.
  EXPECT_EQ(cancelled.X, -1);
  EXPECT_EQ(cancelled.Y, -1);
  EXPECT_EQ(cancelled.Shift, 0u);
  EXPECT_EQ(clicks, 0);
  // Moves: onto A, off it while captured (still to A), onto A again.
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[1].X, kOnForm.X - 10);
  EXPECT_EQ(moves[1].Y, kOnForm.Y - 10);
  EXPECT_EQ(moves[1].Shift, ssLeft);
}

TEST_F(DispatchTest, ClickNeedsTheReleaseInsideTheHalfOpenRectangle) {
  // Each point that misses does so by one pixel at a single edge: (60, 20) right, (30, 30) bottom,
  // (9, 20) left, (30, 9) top.
  struct Case {
    TPoint Release;
    int Clicks;
  };
  // A spans x 10..59 and y 10..29.
  const Case cases[] = {{{10, 10}, 1}, {{59, 29}, 1}, {{60, 20}, 0},
                        {{30, 30}, 0}, {{9, 20}, 0},  {{30, 9}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Release.X << "," << c.Release.Y);
    TearDown();
    SetUp();
    Move(*backend, kOnA);
    backend->Press();
    // A holds the mouse by now and gets the release wherever it happens. A count of 0 thus comes
    // from the position, not from a release that never arrived.
    Move(*backend, c.Release);
    backend->Release();
    RunApp();
    EXPECT_EQ(clicks, c.Clicks);
  }
}

TEST_F(DispatchTest, LeftPressCapturesRightPressDoesNot) {
  Move(*backend, kOnA);
  backend->Press(mbRight);
  // Call runs its function between the scripted events, so this looks at the capture while the
  // right button is still down.
  backend->Call([&] { EXPECT_EQ(app->CaptureControl(), nullptr); });
  backend->Release(mbRight);
  backend->Press();
  backend->Call([&] {
    EXPECT_EQ(app->CaptureControl(), a);
    EXPECT_TRUE(a->MouseCapture());
    EXPECT_TRUE(Window().HasCapture);
  });
  backend->Release();
  RunApp();
  // One pair for the whole script: the right press and release added no calls.
  EXPECT_EQ(Window().CaptureCalls, (std::vector<std::string>{"set", "release"}));
}

TEST_F(DispatchTest, WithoutDoubleClickStyleTheSecondPressIsAPlainPress) {
  // Without the style the press made by DoublePress must come as "A.down". An "A.down2" would mean
  // that ssDouble still reached the control.
  a->SetControlStyle(a->ControlStyle() & ~csDoubleClicks);
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  backend->DoublePress();
  backend->Release();
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.click", "A.up", "A.down",
                                           "A.click", "A.up"}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(DispatchTest, DisabledControlGetsNoPressButCountsForEnterAndLeave) {
  // B lies under A; A is disabled, so presses fall through to B.
  b->SetBoundsRect(a->BoundsRect());
  // Added last, C lies on top of A and B. Being disabled it is passed over for the press, which
  // goes to B, the topmost enabled control there.
  TLogControl* top = AddControl("C", a->BoundsRect());
  top->SetEnabled(false);
  // Stays 0: the search for a receiver ends at B and doesn't go on to the form.
  int formPresses = 0;
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formPresses; };

  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  Move(*backend, kOnForm);
  RunApp();
  // Z-order A, B, C on one rectangle: C is topmost for enter and leave, B for the mouse.
  EXPECT_EQ(log, (std::vector<std::string>{"C.enter", "B.down", "B.click", "B.up", "C.leave"}));
  EXPECT_EQ(formPresses, 0);
}

TEST_F(DispatchTest, PressWhereOnlyADisabledControlLiesReachesTheForm) {
  a->SetEnabled(false);
  std::vector<TPoint> formPresses;
  // The form gets the position in its own client coordinates, so kOnA arrives unchanged as (20,
  // 15), where A would have seen (10, 5).
  form->OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState, int x, int y) {
    EXPECT_EQ(sender, form);
    formPresses.push_back({x, y});
  };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  Move(*backend, kOnForm);
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.leave"}));
  ASSERT_EQ(formPresses.size(), 1u);
  EXPECT_EQ(formPresses[0], kOnA);
  EXPECT_EQ(clicks, 0);
}

TEST_F(DispatchTest, InvisibleControlGetsNothing) {
  // Hidden differs from disabled: a disabled control still gets enter and leave, a hidden one not
  // even those.
  a->Hide();
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  RunApp();
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ClickHandlerMayFreeItsOwnControl) {
  a->OnClick = [this](TObject*) {
    ++clicks;
    // Frees the control while its own Click is still on the call stack. The log below has no
    // "A.up" for it, so after the click the dispatch must not touch the control again.
    a->Free();
    a = nullptr;
  };
  b->OnClick = [this](TObject*) { ++clicks; };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  Move(*backend, kOnB);
  backend->Press();
  backend->Release();
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.click", "B.enter", "B.down",
                                           "B.click", "B.up"}));
  EXPECT_EQ(clicks, 2);
  // Only B is left, and its full sequence above shows that dispatch goes on normally after the
  // free.
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_TRUE(journal->MessageBoxes.empty());
}

TEST_F(DispatchTest, PressHandlerMayFreeItsOwnControlWhileItHoldsTheCapture) {
  a->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    // The capture is set before the handler runs, so this frees the current holder. The
    // application has to drop its pointer to it, and the window's capture is released exactly
    // once.
    a->Free();
    a = nullptr;
  };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down"}));
  EXPECT_EQ(app->CaptureControl(), nullptr);
  EXPECT_EQ(Window().CaptureCalls, (std::vector<std::string>{"set", "release"}));
  EXPECT_EQ(app->MouseControl(), form);  // the idle step found the form where A was
}

TEST_F(DispatchTest, ClickHandlerMayFreeTheWholeForm) {
  a->OnClick = [this](TObject*) {
    form->Free();
    form = nullptr;
    // The form owns A and B and takes them with it, so both pointers would dangle.
    a = b = nullptr;
  };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  // One more event after the form is gone. It must find no receiver and raise no message box.
  backend->MoveTo(5, 5);
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.click"}));
  EXPECT_EQ(app->MainForm(), nullptr);
  EXPECT_FALSE(Window().Alive);
  EXPECT_TRUE(journal->MessageBoxes.empty());
}

TEST_F(DispatchTest, LeaveHandlerMayFreeTheControlNowUnderThePointer) {
  b->SetBoundsRect(Bounds(60, 10, 50, 20));  // right beside A
  // B now covers x 60..109, so the second move, to (70, 15), lands on it. The leave handler frees
  // it through this pointer.
  TLogControl* victim = b;
  // Freed while A hears the leave: the enter must not go to it.
  struct TLeaver : TLogControl {
    using TLogControl::TLogControl;
    std::function<void()> OnLeave;
    void MouseLeave() override {
      // Runs first so that "L.leave" is in the log before the handler frees anything.
      TLogControl::MouseLeave();
      if (OnLeave) OnLeave();
    }
  };
  auto* leaver = new TLeaver(form, "L", &log);
  leaver->SetParent(form);
  leaver->SetBoundsRect(Bounds(10, 50, 40, 20));
  leaver->OnLeave = [&] {
    if (victim != nullptr) victim->Free();
    victim = nullptr;
  };
  backend->MoveTo(20, 55);
  backend->MoveTo(70, 15);
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"L.enter", "L.leave"}));
  // The remembered control was B and is forgotten with it; a pointer left here would refer to a
  // freed object.
  EXPECT_EQ(app->MouseControl(), nullptr);
}

TEST_F(DispatchTest, CursorIsThatOfTheTopmostEnabledControlAndSetOnlyOnChange) {
  form->SetCursor(crArrow);
  a->SetCursor(crHandPoint);
  TLogControl* disabled = AddControl("D", Bounds(10, 50, 50, 20));
  disabled->SetCursor(crHandPoint);
  disabled->SetEnabled(false);
  // P and B have no cursor of their own, so the form's crArrow shows over them.
  AddControl("P", Bounds(100, 50, 50, 20));  // crDefault
  // A disabled control with a cursor over A: A's cursor shows through.
  TLogControl* cover = AddControl("X", Bounds(40, 10, 20, 20));
  cover->SetCursor(crDefault - 1);
  cover->SetEnabled(false);

  struct Case {
    TPoint At;
    TCursor Shown;
  };
  const Case path[] = {
      {kOnA, crHandPoint},  {{21, 16}, crHandPoint}, {{50, 20}, crHandPoint}, {{20, 60}, crArrow},
      {{110, 60}, crArrow}, {kOnB, crArrow},         {{59, 29}, crHandPoint}, {kOnForm, crArrow},
  };
  std::vector<TCursor> expected;
  for (const Case& c : path) {
    backend->MoveTo(c.At.X, c.At.Y);
    // Neighbours with the same cursor collapse into one entry, as the window should be told only
    // of changes. The eight points give four: hand, arrow, hand, arrow.
    if (expected.empty() || expected.back() != c.Shown) expected.push_back(c.Shown);
  }
  RunApp();
  EXPECT_EQ(Window().Cursors, expected);
}

TEST_F(DispatchTest, CursorStaysWhileAControlHoldsTheMouse) {
  a->SetCursor(crHandPoint);
  Move(*backend, kOnA);
  backend->Press();
  Move(*backend, kOnForm);
  Move(*backend, kOnB);
  backend->Release();
  Move(*backend, kOnForm);
  RunApp();
  // The form and B both show crDefault here, so the points after A add a single entry.
  EXPECT_EQ(Window().Cursors, (std::vector<TCursor>{crHandPoint, crDefault}));
}
