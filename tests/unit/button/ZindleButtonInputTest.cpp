// The button's state machine, driven through the real dispatch: the headless script feeds
// native events, the form routes them, the idle step sends enter and leave.

#include <functional>
#include <stdexcept>

#include "ButtonFixture.h"
#include "Exceptions.h"

namespace {

// Button A at (50, 40) - (200, 60), button B right below it at (50, 70) - (200, 90).
constexpr TPoint kOnA{100, 50};
constexpr TPoint kOnA2{60, 45};
constexpr TPoint kOnB{100, 80};
constexpr TPoint kOnForm{250, 150};

using Script = std::function<void(THeadlessBackend&)>;

void Move(THeadlessBackend& s, TPoint p) {
  s.MoveTo(p.X, p.Y);
}

struct SequenceCase {
  const char* Name;
  Script Steps;
  // What the button ran, with the state after each, for an enabled button.
  std::vector<std::pair<const char*, TButtonVisualState>> Expected;
  int Clicks;
};

// The rows of the sequence table, each opened by the pointer coming over the button.
std::vector<SequenceCase> SequenceRows() {
  return {
      {"left click, then away",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), s.Release(), Move(s, kOnForm); },
       {{"enter", vsHot},
        {"down", vsPressed},
        {"click", vsPressed},
        {"up", vsHot},
        {"leave", vsNormal}},
       1},
      {"presses, moves off, releases outside",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), Move(s, kOnForm), s.Release(); },
       {{"enter", vsHot}, {"down", vsPressed}, {"leave", vsNormal}, {"up", vsNormal}},
       0},
      {"presses, moves off and back, releases inside",
       [](THeadlessBackend& s) {
         Move(s, kOnA), s.Press(), Move(s, kOnForm), Move(s, kOnA2), s.Release();
       },
       {{"enter", vsHot},
        {"down", vsPressed},
        {"leave", vsNormal},
        {"enter", vsHot},
        {"click", vsHot},
        {"up", vsHot}},
       1},
      {"presses on this button, releases over the second",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), Move(s, kOnB), s.Release(); },
       {{"enter", vsHot}, {"down", vsPressed}, {"leave", vsNormal}, {"up", vsNormal}},
       0},
      {"double click",
       [](THeadlessBackend& s) {
         Move(s, kOnA), s.Press(), s.Release(), s.DoublePress(), s.Release();
       },
       {{"enter", vsHot},
        {"down", vsPressed},
        {"click", vsPressed},
        {"up", vsHot},
        {"down2", vsPressed},
        {"up", vsHot}},
       1},
      {"right press and release",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(mbRight), s.Release(mbRight); },
       {{"enter", vsHot}, {"rdown", vsPressed}, {"rup", vsHot}},
       0},
      {"middle press and release",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(mbMiddle), s.Release(mbMiddle); },
       {{"enter", vsHot}, {"mdown", vsPressed}, {"mup", vsHot}},
       0},
      {"left press, then the system cancels the mouse mode",
       [](THeadlessBackend& s) { Move(s, kOnA), s.Press(), s.CancelMode(); },
       {{"enter", vsHot}, {"down", vsPressed}, {"up", vsHot}},
       0},
      {"presses before the program was idle after the pointer arrived",
       [](THeadlessBackend& s) {
         s.BeginBurst();
         Move(s, kOnA), s.Press();
         s.EndBurst();
         s.Release();
       },
       {{"down", vsPressed}, {"enter", vsHot}, {"click", vsHot}, {"up", vsHot}},
       1},
  };
}

class ButtonInputTest : public ButtonApp {
 protected:
  void SetUp() override {
    ButtonApp::SetUp();
    Build();
  }

  void Build() {
    list = AddList(PlainStrip(), form);
    a = AddButton("A", Bounds(50, 40, 150, 20));
    b = AddButton("B", Bounds(50, 70, 150, 20));
    a->SetCaption("A");
    a->SetImageList(list);
    b->SetImageList(list);
    clicks = 0;
    downs = 0;
    ups = 0;
    a->OnClick = [this](TObject* sender) {
      EXPECT_EQ(sender, a);
      ++clicks;
      // The click runs while the press's band is still on the screen.
      clickState = a->State();
    };
    a->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    a->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    a->Notes.clear();
    a->DirectPaints = 0;
  }

  void Restart() {
    Start();
    Build();
  }

  TImageList* list = nullptr;
  TProbeButton* a = nullptr;
  TProbeButton* b = nullptr;
  int clicks = 0;
  int downs = 0;
  int ups = 0;
  TButtonVisualState clickState = vsNormal;
};

}  // namespace

TEST_F(ButtonInputTest, EnabledButtonFollowsTheSequenceTable) {
  for (const SequenceCase& c : SequenceRows()) {
    SCOPED_TRACE(c.Name);
    Restart();
    c.Steps(*backend);
    RunApp();
    std::vector<TButtonNote> expected;
    for (const auto& [what, state] : c.Expected)
      // Every mouse handler of an enabled button repaints once; a click never does.
      expected.push_back({what, state, std::string(what) == "click" ? 0 : 1});
    EXPECT_EQ(a->Notes, expected);
    EXPECT_EQ(clicks, c.Clicks);
    // OnClick runs in the state the click found, which the table gives for the click.
    for (const TButtonNote& note : expected) {
      if (note.What == "click") {
        EXPECT_EQ(clickState, note.State);
      }
    }
    EXPECT_EQ(app->CaptureControl(), nullptr);
  }
}

TEST_F(ButtonInputTest, DisabledButtonReceivesEverythingAndNeitherRepaintsNorClicks) {
  for (const SequenceCase& c : SequenceRows()) {
    SCOPED_TRACE(c.Name);
    Restart();
    a->SetButtonEnabled(false);
    a->Notes.clear();
    a->DirectPaints = 0;
    c.Steps(*backend);
    RunApp();
    // The same handlers run, as the platform still routes to the button, but every one of
    // them leaves the state disabled and draws nothing.
    std::vector<TButtonNote> expected;
    int presses = 0;
    int releases = 0;
    for (const auto& [what, state] : c.Expected) {
      static_cast<void>(state);
      expected.push_back({what, vsDisabled, 0});
      const std::string w = what;
      presses += w.find("down") != std::string::npos;
      releases += w.find("up") != std::string::npos;
    }
    EXPECT_EQ(a->Notes, expected);
    EXPECT_EQ(a->DirectPaints, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, presses);
    EXPECT_EQ(ups, releases);
    EXPECT_EQ(a->State(), vsDisabled);
  }
}

TEST_F(ButtonInputTest, MouseHandlersSeeTheirArgumentsAndTheDoubleClickFlag) {
  std::vector<TShiftState> shifts;
  a->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int X, int Y) {
    EXPECT_EQ(sender, a);
    EXPECT_EQ(button, mbLeft);
    EXPECT_EQ(X, kOnA.X - 50);
    EXPECT_EQ(Y, kOnA.Y - 40);
    shifts.push_back(shift);
  };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  backend->DoublePress();
  backend->Release();
  RunApp();
  ASSERT_EQ(shifts.size(), 2u);
  EXPECT_EQ(shifts[0] & ssDouble, 0u);
  EXPECT_NE(shifts[1] & ssDouble, 0u);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInputTest, SecondButtonShowsNoHotLookUntilThePointerComesBack) {
  Move(*backend, kOnA);
  backend->Press();
  Move(*backend, kOnB);
  backend->Release();
  backend->Call([this] {
    EXPECT_TRUE(b->Notes.empty());
    EXPECT_EQ(b->State(), vsNormal);
  });
  Move(*backend, kOnForm);
  Move(*backend, kOnB);
  RunApp();
  // Leaving it is an ordinary leave; coming back is the first enter it sees.
  const std::vector<TButtonNote> expected{{"leave", vsNormal, 1}, {"enter", vsHot, 1}};
  EXPECT_EQ(b->Notes, expected);
  EXPECT_EQ(a->State(), vsNormal);
}

TEST_F(ButtonInputTest, PressOnASeeThroughCornerIsAPressOnTheButton) {
  // The corner pixel of the rectangle counts, whatever the skin shows there.
  backend->MoveTo(50, 40);
  backend->Press();
  backend->MoveTo(199, 59);
  backend->Release();
  RunApp();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(a->State(), vsHot);
}

TEST_F(ButtonInputTest, RaisingOnClickSkipsTheReleaseAndLeavesThePressedBand) {
  a->OnClick = [this](TObject*) {
    ++clicks;
    throw Exception("Klick fehlgeschlagen");
  };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  backend->Call([this] {
    // The capture is gone, the release never reached MouseUp: band 2 stays.
    EXPECT_EQ(app->CaptureControl(), nullptr);
    EXPECT_EQ(a->State(), vsPressed);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(a->Notes.back().What, "down");
  });
  Move(*backend, kOnForm);
  RunApp();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(journal->MessageBoxes[0].Text, "Klick fehlgeschlagen");
  // The next mouse event moves the state on.
  const std::vector<TButtonNote> expected{
      {"enter", vsHot, 1}, {"down", vsPressed, 1}, {"leave", vsNormal, 1}};
  EXPECT_EQ(a->Notes, expected);
}

TEST_F(ButtonInputTest, EnterWhileLoadingChangesNothingButTheOtherEventsStillCount) {
  a->BeginLoading();
  Move(*backend, kOnA);
  backend->Call([this] {
    EXPECT_EQ(a->State(), vsNormal);
    a->Loaded();
  });
  Move(*backend, kOnForm);
  Move(*backend, kOnA);
  RunApp();
  const std::vector<TButtonNote> expected{
      {"enter", vsNormal, 0}, {"leave", vsNormal, 1}, {"enter", vsHot, 1}};
  EXPECT_EQ(a->Notes, expected);
}

TEST_F(ButtonInputTest, PressReleaseAndLeaveDoNotLookAtTheLoadingState) {
  a->BeginLoading();
  Move(*backend, kOnA);
  backend->Press(mbRight);
  backend->Release(mbRight);
  backend->Press();
  backend->Release();
  Move(*backend, kOnForm);
  RunApp();
  const std::vector<TButtonNote> expected{{"enter", vsNormal, 0},  {"rdown", vsPressed, 1},
                                          {"rup", vsHot, 1},       {"down", vsPressed, 1},
                                          {"click", vsPressed, 0}, {"up", vsHot, 1},
                                          {"leave", vsNormal, 1}};
  EXPECT_EQ(a->Notes, expected);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInputTest, EnabledWrittenOrReadFromAHandlerDecidesTheRestOfThatHandler) {
  // Enabled is tested after the base operation and its handler have run.
  a->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    a->SetButtonEnabled(false);
  };
  a->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
    a->SetButtonEnabled(true);
  };
  Move(*backend, kOnA);
  backend->Press();
  backend->Release();
  RunApp();
  // SetButtonEnabled repaints inside the handler; the press then finds the button disabled (no
  // repaint of its own), the click is blocked, and the release finds it enabled again with
  // the state normal, so it stays normal.
  const std::vector<TButtonNote> expected{
      {"enter", vsHot, 1}, {"down", vsDisabled, 1}, {"click", vsDisabled, 0}, {"up", vsNormal, 2}};
  EXPECT_EQ(a->Notes, expected);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonInputTest, ReadingEnabledOverAHotButtonShowsBandZeroAtTheNextWindowPaint) {
  Move(*backend, kOnA);
  backend->Call([this] {
    ASSERT_EQ(a->State(), vsHot);
    const int paints = a->DirectPaints;
    EXPECT_TRUE(a->ReadButtonEnabled());
    EXPECT_EQ(a->State(), vsNormal);
    EXPECT_EQ(a->DirectPaints, paints);
    // Still the hot band on the screen: reading does not repaint.
    EXPECT_EQ(Window().Screen.Pixel(kOnA.X, kOnA.Y), RGB(90, 120, 60));
  });
  backend->Expose(Rect(0, 0, 300, 200));
  RunApp();
  EXPECT_EQ(Window().Screen.Pixel(kOnA.X, kOnA.Y), RGB(40, 120, 60));
  EXPECT_EQ(a->State(), vsNormal);
}
