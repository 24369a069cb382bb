// The application object: start-up, building forms, the loop's ends, fault reports, the
// last-chance handler, centring and the start show command.

#include <cstdint>
#include <functional>
#include <vector>

#include "Bitmap.h"
#include "Exceptions.h"
#include "HeadlessApp.h"
#include "RunProgram.h"

namespace {

// Measures every character as 6 x 13 pixels and draws nothing.
class TFixedFontEngine : public TFontEngine {
 public:
  // The width counts the bytes of the view, so "abc" gives 3 * 6 = 18, the figure the font engine
  // test expects from this engine; an empty text is 0 wide and still 13 high.
  TTextExtent Measure(const TFont&, std::string_view text) override {
    return {static_cast<int>(text.size()) * 6, 13};
  }
  int AverageCharWidth(const TFont&) override { return 6; }
  void Draw(const TFont&, std::string_view, TBitmap&, int, int, const TRect&, TColor) override {}
};

// Fails inside LoadLayout, a fault CreateForm passes on to its caller while the form reference
// stays null. A fault in OnCreate, by contrast, ends in a message box and the form is kept.
class TFailingLayoutForm : public TForm {
 public:
  using TForm::TForm;
  void LoadLayout() override { throw Exception("Ressource TFailingLayoutForm nicht gefunden"); }
};

// 447 x 410, centred, with one 40 x 20 control at (10, 10) whose click runs `OnClick`.
class TSmallForm : public TForm {
 public:
  explicit TSmallForm(TComponent* owner) : TForm(owner) {}
  // The stored corner (277, 249) differs on both axes from the centred one on a 1024 x 768 screen,
  // (288, 179), so a showing that skipped the centring cannot pass for one that did it.
  void LoadLayout() override {
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetBounds(277, 249, 447, 410);
    // The form is owner and parent at once. With the bounds below the button covers x 10 to 49 and
    // y 10 to 29, which is why the scripts click at (20, 15).
    Button = new TLogControl(this, "Button", nullptr);
    Button->SetParent(this);
    Button->SetBounds(10, 10, 40, 20);
  }
  TLogControl* Button = nullptr;
};

// Static storage keeps the bytes valid for as long as a resource table may point at them; the
// entry is given a pointer and a size.
const std::uint8_t kIconBytes[] = {0, 0, 1, 0};

}  // namespace

TEST(ApplicationStart, CreatesTheTaskbarPresenceWithTitleAndIcon) {
  auto platform = std::make_unique<THeadlessBackend>();
  // Fetched before the backend moves into the application, because the local pointer is null
  // afterwards. The journal is shared, so it stays readable from here.
  auto journal = platform->Journal();
  TResourceTable resources({TResource{"MAINICON", "ICON", kIconBytes, sizeof kIconBytes}});
  TApplication app(std::move(platform), resources);
  // This and the checks down to the first title hold straight after construction, before
  // Initialize is called.
  EXPECT_EQ(Application, &app);
  EXPECT_TRUE(journal->ApplicationWindowCreated);
  EXPECT_TRUE(journal->ApplicationIconFound);
  EXPECT_EQ(app.Title(), "launcher");  // from E:\launcher.exe
  app.Initialize();
  app.SetTitle("Tavrinor");
  EXPECT_EQ(app.Title(), "Tavrinor");
  // Two entries exactly: construction sets the first title and SetTitle the second, so Initialize
  // must not publish one of its own.
  EXPECT_EQ(journal->Titles, (std::vector<std::string>{"launcher", "Tavrinor"}));
  EXPECT_EQ(app.ExeName(), "E:\\launcher.exe");
  EXPECT_EQ(app.MainForm(), nullptr);
}

TEST(ApplicationStart, WithoutIconResourceTheSystemIconShows) {
  auto platform = std::make_unique<THeadlessBackend>();
  auto journal = platform->Journal();
  TApplication app(std::move(platform), TResourceTable{});
  EXPECT_FALSE(journal->ApplicationIconFound);
}

TEST(ApplicationStart, RecordsWhetherTheDisplayHasEightBitsOrFewer) {
  // The limit is inclusive: 8 bits still count as an eight-bit display, and 15 is the first depth
  // in the table that does not.
  const struct {
    int Bits;
    bool EightBit;
  } cases[] = {{1, true}, {4, true}, {8, true}, {15, false}, {16, false}, {24, false}, {32, false}};
  // The application of each pass is destroyed at the end of the body, before the next is built;
  // two at once would make the second constructor throw.
  for (const auto& c : cases) {
    auto platform = std::make_unique<THeadlessBackend>();
    platform->SetScreen(1024, 768, c.Bits);
    TApplication app(std::move(platform), TResourceTable{});
    EXPECT_EQ(app.DisplayIs8Bit(), c.EightBit) << c.Bits;
  }
}

TEST(ApplicationStart, InstallsTheBackendsFontEngineForItsLifetime) {
  TFontEngine* created = nullptr;
  {
    auto platform = std::make_unique<THeadlessBackend>([&] {
      auto engine = std::make_unique<TFixedFontEngine>();
      // The raw pointer is noted before ownership leaves the factory. It may be used only inside
      // this block, where the application keeps the engine installed.
      created = engine.get();
      return engine;
    });
    TApplication app(std::move(platform), TResourceTable{});
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&ActiveFontEngine(), created);
    EXPECT_EQ(ActiveFontEngine().Measure(TFont{}, "abc").Width, 18);
  }
  EXPECT_THROW(ActiveFontEngine(), Exception);
  // A backend built without a factory brings no engine, so asking for one throws even though an
  // application is running.
  TApplication withoutEngine(std::make_unique<THeadlessBackend>(), TResourceTable{});
  EXPECT_THROW(ActiveFontEngine(), Exception);
}

// While an application runs, named colours are its platform's: the user's scheme where the
// platform reports one (here window text set to blue), the classic scheme for the rest. Once
// the application is gone, the classic scheme again.
TEST(ApplicationStart, NamedColoursResolveThroughTheBackendForItsLifetime) {
  constexpr int kColorWindowText = 8;
  const TColor blue = RGB(0, 0, 255);
  {
    auto platform = std::make_unique<THeadlessBackend>();
    platform->SetSystemColor(kColorWindowText, blue);
    TApplication app(std::move(platform), TResourceTable{});
    EXPECT_EQ(ColorToRGB(clWindowText), blue);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clBtnFace), clSilver);
    EXPECT_EQ(ColorToRGB(blue), blue);  // a plain colour is no element's
    TBitmap target(4, 1, pf24bit);
    target.Canvas().Brush.Color = clWindowText;
    // The right edge is exclusive: Rect(1, 0, 3, 1) fills x = 1 and 2, so pixel 3 keeps the white
    // of the new bitmap. The brush holds the named colour, which has to be resolved on the way to
    // the pixels.
    target.Canvas().FillRect(Rect(1, 0, 3, 1));
    EXPECT_EQ(target.Pixel(1, 0), blue);
    EXPECT_EQ(target.Pixel(3, 0), clWhite);
  }
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
}

TEST(ApplicationStart, OnlyOneApplicationAtATime) {
  TApplication first(std::make_unique<THeadlessBackend>(), TResourceTable{});
  // Declared as a pointer to the base class so that std::move passes this very object. From a
  // unique_ptr<THeadlessBackend> a temporary would be built first, emptying the local before the
  // constructor could refuse, and the null check below would fail.
  std::unique_ptr<TBackend> platform = std::make_unique<THeadlessBackend>();
  EXPECT_THROW(TApplication(std::move(platform), TResourceTable{}), Exception);
  EXPECT_NE(platform, nullptr);  // a failed start leaves the backend with the caller
  // The refused second application must not disturb the global that the first one set.
  EXPECT_EQ(Application, &first);
}

TEST_F(HeadlessApp, FirstFormIsTheMainFormWithAHiddenWindow) {
  EXPECT_EQ(app->MainForm(), form);
  EXPECT_EQ(form->Owner(), app.get());
  ASSERT_EQ(journal->Windows.size(), 1u);
  EXPECT_FALSE(Window().Shown);
  EXPECT_FALSE(form->Visible());

  // A form created after the main form has no window yet; it gets one when it is shown or when
  // HandleNeeded asks for it. The main form keeps its role.
  TForm* second = nullptr;
  app->CreateForm(second);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(app->MainForm(), form);
  EXPECT_EQ(second->Window(), nullptr);
  EXPECT_EQ(journal->Windows.size(), 1u);
}

TEST_F(HeadlessApp, FailedBuildLeavesTheReferenceEmptyAndPassesTheFaultOn) {
  TFailingLayoutForm* failing = nullptr;
  // Counted beforehand because the fixture's own form is already among the components. An equal
  // count afterwards shows that the half-built form was taken out of its owner again.
  const int components = app->ComponentCount();
  EXPECT_THROW(app->CreateForm(failing), Exception);
  EXPECT_EQ(failing, nullptr);
  EXPECT_EQ(app->ComponentCount(), components);
  EXPECT_EQ(app->MainForm(), form);
}

TEST(ApplicationForms, FaultInOnCreateIsReportedAndCreationGoesOn) {
  class TFaultyCreate : public TForm {
   public:
    explicit TFaultyCreate(TComponent* owner) : TForm(owner) {
      // Set in the constructor, so the handler is in place by the time CreateForm fires the event;
      // the caller gets the form's address only after CreateForm has returned.
      OnCreate = [](TObject*) { throw Exception("OnCreate ging schief"); };
    }
  };
  auto platform = std::make_unique<THeadlessBackend>();
  auto journal = platform->Journal();
  TApplication app(std::move(platform), TResourceTable{});
  // The title has to be set before the form is created, since the fault box takes its caption from
  // it.
  app.SetTitle("Tavrinor");
  TFaultyCreate* created = nullptr;
  app.CreateForm(created);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(app.MainForm(), created);
  ASSERT_EQ(journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(journal->MessageBoxes[0].Caption, "Tavrinor");
  EXPECT_EQ(journal->MessageBoxes[0].Text, "OnCreate ging schief");
  EXPECT_EQ(journal->MessageBoxes[0].Kind, TMessageBoxKind::Error);
}

TEST(ApplicationRun, WithoutMainFormRunReturnsAtOnce) {
  auto platform = std::make_unique<THeadlessBackend>();
  auto journal = platform->Journal();
  TApplication app(std::move(platform), TResourceTable{});
  RunHeadless(app, *journal);
  // Run registers the exit step even when it has no form to show. Terminated stays false because
  // no quit request was ever taken, and the backend was never asked to wait.
  EXPECT_TRUE(app.ExitStepRegistered());
  EXPECT_FALSE(app.Terminated());
  EXPECT_EQ(journal->WaitCalls, 0);
}

TEST_F(HeadlessApp, FaultInAHandlerIsShownAndTheLoopGoesOn) {
  app->SetTitle("Tavrinor");
  TLogControl* a = AddControl("A", Bounds(10, 10, 50, 20));
  int clicks = 0;
  // Throws on the first click only, so the second click proves that the loop survived and that the
  // control still takes the mouse.
  a->OnClick = [&](TObject*) {
    if (++clicks == 1) throw Exception("Zugriffsverletzung");
  };
  // Both clicks land on the same spot, so the pointer enters A once and the log has a single
  // "A.enter".
  backend->ClickAt(20, 15);
  backend->ClickAt(20, 15);
  RunApp();
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(journal->MessageBoxes[0].Caption, "Tavrinor");
  EXPECT_EQ(journal->MessageBoxes[0].Text, "Zugriffsverletzung");
  EXPECT_EQ(journal->MessageBoxes[0].Kind, TMessageBoxKind::Error);
  // The failing click skipped its MouseUp; the capture was released before the click.
  EXPECT_EQ(
      log, (std::vector<std::string>{"A.enter", "A.down", "A.click", "A.down", "A.click", "A.up"}));
  EXPECT_FALSE(Window().HasCapture);
}

// EAbort raised in a handler is swallowed by the loop without a box. The same exception escaping
// the program's entry does get one, as the RunProgram tests show.
TEST_F(HeadlessApp, SilentAbortShowsNothing) {
  TLogControl* a = AddControl("A", Bounds(10, 10, 50, 20));
  a->OnClick = [](TObject*) { throw EAbort(); };
  backend->ClickAt(20, 15);
  RunApp();
  EXPECT_TRUE(journal->MessageBoxes.empty());
}

TEST_F(HeadlessApp, FaultWhileAControlHoldsTheMouseCancelsTheMouseModeBeforeTheBox) {
  TLogControl* a = AddControl("A", Bounds(10, 10, 50, 20));
  a->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
    // The octal escape ends after three digits, so the "c" that follows stays a letter; a
    // hexadecimal escape would run on and take it in.
    throw Exception("beim Dr\374cken");
  };
  // Stores how many boxes had been shown when a release arrived, which turns the order of release
  // and box into a number that can be checked after the run.
  struct Release {
    std::size_t BoxesShown;
    TPoint At;
  };
  std::vector<Release> releases;
  // The fault cancels the mouse mode, which sends A a release at (-1, -1). The real release comes
  // later in the control's own coordinates: (20, 15) less the corner (10, 10) gives (10, 5).
  a->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    releases.push_back({journal->MessageBoxes.size(), {x, y}});
  };
  backend->MoveTo(20, 15);
  backend->Press();
  backend->Release();  // the capture is gone: goes to A as the control under the pointer
  RunApp();
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].BoxesShown, 0u);  // the cancelled mode's release came before the box
  EXPECT_EQ(releases[0].At, (TPoint{-1, -1}));
  EXPECT_EQ(releases[1].At, (TPoint{10, 5}));
  EXPECT_EQ(journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.up"}));
  // One "set" and one "release": the second mouse-up arrives without a capture and must not
  // release again.
  EXPECT_EQ(Window().CaptureCalls, (std::vector<std::string>{"set", "release"}));
}

// A faulty paint that left its area marked invalid would be painted again, with the same fault and
// another box each time round. One paint, one box and one present show that the area counts as
// done despite the exception.
TEST_F(HeadlessApp, FaultInPaintIsShownOnceAndPaintingDoesNotRepeat) {
  class TBrokenPaint : public TGraphicControl {
   public:
    using TGraphicControl::TGraphicControl;
    int Paints = 0;

   protected:
    void Paint() override {
      ++Paints;
      throw Exception("Malfehler");
    }
  };
  auto* broken = new TBrokenPaint(form);
  broken->SetParent(form);
  broken->SetBounds(0, 0, 10, 10);
  RunApp();
  EXPECT_EQ(broken->Paints, 1);
  ASSERT_EQ(journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(journal->MessageBoxes[0].Text, "Malfehler");
  EXPECT_EQ(Window().PresentCount, 1);  // what was painted still reached the screen
}

TEST_F(HeadlessApp, EndOfSessionEndsTheLoopWithoutABox) {
  bool after = false;
  backend->EndSession();
  backend->Call([&] { after = true; });
  RunApp(1);  // the loop ends before the call
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(after);
  EXPECT_TRUE(journal->MessageBoxes.empty());
}

TEST_F(HeadlessApp, TerminateEndsTheLoopWhenTheQuitRequestIsTaken) {
  bool after = false;
  // Terminate returns to its caller and the flag turns true only when the loop takes the request,
  // so the rest of a handler still runs after calling it.
  backend->Call([&] {
    app->Terminate();
    EXPECT_FALSE(app->Terminated());  // only posted
  });
  backend->Call([&] { after = true; });
  RunApp(1);  // the loop ends before the second call
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(after);
}

TEST_F(HeadlessApp, CloseRequestClosesTheMainFormUnlessVetoed) {
  struct Case {
    bool Veto;
    TCloseAction Action;
    bool Ends;
  };
  // For the main form caHide and caFree both end the program. The third row keeps caHide, which
  // would end it, to show that the veto wins; the last shows that OnClose can still refuse after
  // OnCloseQuery has agreed.
  const Case cases[] = {
      {false, caHide, true}, {false, caFree, true}, {true, caHide, false}, {false, caNone, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Veto << " " << c.Action);
    // Every row needs an untouched application, so the fixture is rebuilt by hand. The first pass
    // takes down the one the framework set up, and the framework takes down the last.
    TearDown();
    SetUp();
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = !c.Veto; };
    form->OnClose = [&](TObject*, TCloseAction& action) {
      // The action arrives preset to caHide; the handler overwrites it to choose the outcome.
      EXPECT_EQ(action, caHide);
      action = c.Action;
    };
    bool after = false;
    backend->CloseRequest();
    backend->Call([&] {
      after = true;
      EXPECT_TRUE(Window().Shown);
    });
    RunApp(c.Ends ? 1 : 0);  // a close that ends the loop leaves the call unplayed
    EXPECT_EQ(after, !c.Ends);
    // The main form is never hidden or freed by closing; the exit step destroys it.
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_TRUE(Window().Shown);
  }
}

TEST_F(HeadlessApp, ClosingASecondaryFormFollowsItsAction) {
  struct Case {
    TCloseAction Action;
    bool Visible;
    bool Freed;
  };
  // None of these ends the program, since the form is not the main one. Visible in the caFree row
  // is never read, because the form is gone by then.
  const Case cases[] = {{caHide, false, false},
                        {caNone, true, false},
                        {caFree, true, true},
                        {caMinimize, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Action);
    TearDown();
    SetUp();
    TForm* other = nullptr;
    app->CreateForm(other);
    other->SetBounds(300, 300, 50, 50);
    other->OnClose = [&](TObject*, TCloseAction& action) { action = c.Action; };
    // Turns null when the form is destroyed. After the run it must be asked before `other` is
    // touched, as the raw pointer does not notice.
    TWatched<TForm> watch(other);
    // Shown from within the script, when the main form is already on the screen, so that this form
    // lies on top and receives the close request.
    backend->Call([&] { other->Show(); });
    backend->CloseRequest();  // the topmost window: the one shown last
    bool after = false;
    backend->Call([&] { after = true; });
    RunApp();
    EXPECT_TRUE(after);  // no quit request: the script went on
    EXPECT_EQ(!watch, c.Freed);
    if (watch) {
      EXPECT_EQ(other->Visible(), c.Visible);
      if (c.Action == caMinimize) {
        EXPECT_EQ(other->WindowState(), wsMinimized);
      }
    }
    EXPECT_TRUE(journal->MessageBoxes.empty());
  }
}

TEST(ApplicationRun, FirstShowingCentresTheFormOnThePrimaryMonitor) {
  struct Case {
    int ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight;
    int Left, Top;
  };
  // On each axis the corner is the monitor's origin plus half the spare room, rounded down: 1024 -
  // 447 = 577 gives 288, and 768 - 410 = 358 gives 179. With an origin of 1024 the left edge
  // becomes 1312. Where the form is larger than the monitor the spare room is negative and counts
  // as 0: a width of 400 gives -47, so Left stays at the origin.
  const Case cases[] = {
      {0, 0, 640, 480, 96, 35},
      {0, 0, 800, 600, 176, 95},
      {0, 0, 1024, 768, 288, 179},
      {0, 0, 400, 300, 0, 0},
      {0, 0, 447, 410, 0, 0},
      {0, 0, 446, 800, 0, 195},
      {0, 0, 1920, 409, 736, 0},
      // A primary monitor right of or below another: centred within it, not on the whole screen.
      {1024, 0, 1024, 768, 1312, 179},
      {1920, 312, 800, 600, 2096, 407},
      // Too small on an axis: its own edge on that axis, never the screen's.
      {1024, 200, 400, 300, 1024, 200},
      {640, 0, 1280, 380, 1056, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ScreenWidth << "x" << c.ScreenHeight << "+" << c.ScreenLeft
                                    << "+" << c.ScreenTop);
    auto platform = std::make_unique<THeadlessBackend>();
    platform->SetScreen(c.ScreenWidth, c.ScreenHeight);
    platform->SetScreenOrigin(c.ScreenLeft, c.ScreenTop);
    auto journal = platform->Journal();
    TApplication app(std::move(platform), TResourceTable{});
    TSmallForm* form = nullptr;
    app.CreateForm(form);
    RunHeadless(app, *journal);
    // The window and the form each hold the bounds, and centring has to update both.
    EXPECT_EQ(journal->Windows.at(0)->Bounds, Bounds(c.Left, c.Top, 447, 410));
    EXPECT_EQ(form->BoundsRect(), Bounds(c.Left, c.Top, 447, 410));
  }
}

TEST(ApplicationRun, LaterShowingsLeaveThePositionAlone) {
  auto platform = std::make_unique<THeadlessBackend>();
  // A plain pointer taken before the move; the application owns the backend from then on, so it is
  // valid while `app` lives.
  THeadlessBackend* backend = platform.get();
  TApplication app(std::move(platform), TResourceTable{});
  TSmallForm* form = nullptr;
  app.CreateForm(form);
  form->Show();
  EXPECT_EQ(form->Left(), 288);
  // Moves the form off its centred place. If Show centred every time, Left would be back at 288
  // after the hiding and showing below.
  form->SetLeft(5);
  form->Hide();
  form->Show();
  EXPECT_EQ(form->Left(), 5);
  EXPECT_EQ(backend->WindowRecord(0).Bounds.Left, 5);
}

// Only show commands 3 (maximised) and 7 (minimised without activation) are acted on; every
// other one, hiding (0) and the other minimising ones (2, 6, 11) included, shows the window as
// without a command: normal and centred.
TEST(ApplicationRun, ShowCommandDecidesHowTheMainFormFirstShows) {
  // Minimizes counts the calls that minimise the application. When Shown is false, State and
  // Bounds are not compared, so their values in that row have no effect.
  struct Case {
    int Command;
    TPoint MonitorOrigin;
    bool Shown;
    TWindowState State;
    TRect Bounds;
    int Minimizes;
  };
  std::vector<Case> cases;
  // Row n holds command n, which lets the two exceptions be written over by index. Further rows
  // must therefore be appended after these, never inserted before them.
  for (int command = 0; command <= 11; ++command)
    cases.push_back({command, {0, 0}, true, wsNormal, Bounds(288, 179, 447, 410), 0});
  cases[3] = {3, {0, 0}, true, wsMaximized, Bounds(0, 0, 1024, 768), 0};
  cases[7] = {7, {0, 0}, false, wsNormal, Bounds(0, 0, 447, 410), 1};
  // Maximised fills the primary monitor, wherever it starts.
  cases.push_back({SW_SHOWNORMAL, {1024, 0}, true, wsNormal, Bounds(1312, 179, 447, 410), 0});
  cases.push_back(
      {SW_SHOWMAXIMIZED, {1024, 300}, true, wsMaximized, Bounds(1024, 300, 1024, 768), 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Command << " at " << c.MonitorOrigin.X << ", " << c.MonitorOrigin.Y);
    auto platform = std::make_unique<THeadlessBackend>();
    platform->SetShowCommand(c.Command);
    platform->SetScreenOrigin(c.MonitorOrigin.X, c.MonitorOrigin.Y);
    auto journal = platform->Journal();
    TApplication app(std::move(platform), TResourceTable{});
    TSmallForm* form = nullptr;
    app.CreateForm(form);
    RunHeadless(app, *journal);
    const THeadlessWindowRecord& window = *journal->Windows.at(0);
    EXPECT_EQ(window.Shown, c.Shown);
    // Command 7 leaves the form's window hidden and minimises the application instead, so there is
    // no shown size to compare.
    if (c.Shown) {
      EXPECT_EQ(window.State, c.State);
      EXPECT_EQ(window.Bounds, c.Bounds);
      // Client area, back buffer and screen must all have the shown size. For a maximised start
      // that is 1024 x 768, not the 447 x 410 of the layout.
      EXPECT_EQ(form->ClientWidth(), c.Bounds.Width());
      EXPECT_EQ(form->BackBuffer().Width(), c.Bounds.Width());
      EXPECT_EQ(window.Screen.Height(), c.Bounds.Height());  // painted at that size
    }
    EXPECT_EQ(journal->MinimizeCalls, c.Minimizes);
  }
}

TEST(ApplicationRun, StartedMinimisedTheWindowShowsCentredOnRestore) {
  auto platform = std::make_unique<THeadlessBackend>();
  platform->SetShowCommand(SW_SHOWMINNOACTIVE);
  THeadlessBackend* backend = platform.get();
  auto journal = platform->Journal();
  TApplication app(std::move(platform), TResourceTable{});
  TSmallForm* form = nullptr;
  app.CreateForm(form);
  // Runs while the program is still minimised: the window is hidden and nothing has been
  // presented, so the first showing, with its centring, is still to come.
  backend->Call([&] {
    EXPECT_TRUE(journal->Minimized);
    EXPECT_FALSE(journal->Windows.at(0)->Shown);
    EXPECT_EQ(journal->Windows.at(0)->PresentCount, 0);
  });
  backend->Restore();
  backend->Call([&] {
    EXPECT_TRUE(journal->Windows.at(0)->Shown);
    EXPECT_EQ(journal->Windows.at(0)->State, wsNormal);
    EXPECT_EQ(journal->Windows.at(0)->Bounds, Bounds(288, 179, 447, 410));
    // At least one, because the test depends on the window having been painted, not on how many
    // rounds that took.
    EXPECT_GE(journal->Windows.at(0)->PresentCount, 1);
  });
  RunHeadless(app, *journal);
  // The application was minimised, not the form, so the form's own state reads normal after the
  // restore.
  EXPECT_EQ(form->WindowState(), wsNormal);
}

// After a minimised start the form's window is hidden and the close request goes to the taskbar
// entry. It must still run the form's OnClose and end the loop; the handler leaves the preset
// action as it is.
TEST(ApplicationRun, CloseRequestToTheTaskbarEntryClosesTheMainForm) {
  auto platform = std::make_unique<THeadlessBackend>();
  platform->SetShowCommand(SW_SHOWMINNOACTIVE);
  THeadlessBackend* backend = platform.get();
  auto journal = platform->Journal();
  TApplication app(std::move(platform), TResourceTable{});
  TSmallForm* form = nullptr;
  app.CreateForm(form);
  bool closed = false;
  form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  backend->CloseRequest();
  RunHeadless(app, *journal);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(app.Terminated());
}

// --- The whole program through the entry helper ---

namespace {

// Filled by CreateForm in each program that uses it. The application owns the form and the exit
// step destroys it, so the pointer is to be used only from within the entry and its handlers.
TSmallForm* MainForm = nullptr;

// ExitCode starts at -1, which is neither of the two codes the tests expect, 0 and 1. The shared
// journal outlives the backend, so window records and boxes can be read after the program has
// ended.
struct ProgramRun {
  int ExitCode = -1;
  std::shared_ptr<THeadlessJournal> Journal;
};

// The program must play its whole script but for `stepsLeftUnplayed` (see HeadlessRun.h).
ProgramRun RunWith(const std::function<void(THeadlessBackend&)>& script,
                   const std::function<void()>& entry, int stepsLeftUnplayed = 0) {
  auto platform = std::make_unique<THeadlessBackend>();
  // The script has to be complete before the start: RunProgram takes the backend over and returns
  // only when the program has ended.
  script(*platform);
  ProgramRun run;
  run.Journal = platform->Journal();
  run.ExitCode = RunProgram(std::move(platform), TResourceTable{}, entry);
  ExpectScriptPlayed(*run.Journal, stepsLeftUnplayed);
  return run;
}

void StandardEntry() {
  Application->Initialize();
  Application->SetTitle("Tavrinor");
  Application->CreateForm(MainForm);
  // The button is made in LoadLayout, so it exists only once CreateForm has returned; Button is
  // null before that.
  MainForm->Button->OnClick = [](TObject*) { MainForm->Close(); };
  Application->Run();
}

}  // namespace

TEST(RunProgram, ClosingTheMainFormEndsWithExitCodeZeroAfterTheExitStep) {
  bool shownAfterClose = false;
  bool movedAfterClose = false;
  const ProgramRun run = RunWith(
      [&](THeadlessBackend& s) {
        s.MoveTo(20, 15);
        // The steps of a burst are played together. The click calls Close, which only posts the
        // quit request, so the call inside the burst still runs and sees the window shown. The
        // call after the burst is the one step left unplayed.
        s.BeginBurst();
        s.Press();
        s.Release();
        // Straight behind the click, before the quit request is taken.
        s.Call([&] { shownAfterClose = s.WindowRecord(0).Shown; });
        s.EndBurst();
        s.Call([&] { movedAfterClose = true; });  // later input: the quit request comes first
      },
      StandardEntry, 1);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(shownAfterClose);
  EXPECT_FALSE(movedAfterClose);
  EXPECT_TRUE(run.Journal->MessageBoxes.empty());
  ASSERT_EQ(run.Journal->Windows.size(), 1u);
  EXPECT_FALSE(run.Journal->Windows[0]->Alive);  // destroyed by the exit step
  EXPECT_EQ(Application, nullptr);
}

TEST(RunProgram, WindowStaysOnTheScreenUntilTheExitStep) {
  bool shownWhenRunReturned = false;
  const ProgramRun run =
      RunWith([](THeadlessBackend& s) { s.ClickAt(20, 15); },
              [&] {
                StandardEntry();
                // The cast holds because RunWith always starts the program with a
                // THeadlessBackend. It is done inside the entry, while Application is still set.
                auto& platform = static_cast<THeadlessBackend&>(Application->Backend());
                shownWhenRunReturned = platform.WindowRecord(0).Shown && MainForm->Visible();
              });
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(shownWhenRunReturned);
  EXPECT_FALSE(run.Journal->Windows[0]->Alive);
}

TEST(RunProgram, EscapingFaultShowsTheLastChanceBoxAndEndsWithOne) {
  struct Case {
    const char* Name;
    std::function<void()> Entry;
    std::string Message;
  };
  // One fault before the loop, one after it and one without any form. All three leave the entry
  // function, which is what separates them from handler faults the loop catches.
  const Case cases[] = {
      {"fault while building the window",
       [] {
         Application->SetTitle("Tavrinor");
         TFailingLayoutForm* form = nullptr;
         Application->CreateForm(form);
         Application->Run();
       },
       "Ressource TFailingLayoutForm nicht gefunden"},
      {"fault after the loop",
       [] {
         Application->CreateForm(MainForm);
         Application->Run();
         // Run returns even with an empty script, so this line is reached with the main form still
         // alive; the exit step has to destroy its window all the same.
         throw Exception("danach");
       },
       "danach"},
      {"silent abort escaping", [] { throw EAbort(); }, "Operation abgebrochen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ProgramRun run = RunWith([](THeadlessBackend&) {}, c.Entry);
    EXPECT_EQ(run.ExitCode, 1);
    ASSERT_EQ(run.Journal->MessageBoxes.size(), 1u);
    // The caption is fixed. The first case sets a title and still gets this one, unlike the box
    // for a fault inside the loop.
    EXPECT_EQ(run.Journal->MessageBoxes[0].Caption, "Anwendungsfehler");
    EXPECT_EQ(run.Journal->MessageBoxes[0].Text, c.Message);
    EXPECT_EQ(run.Journal->MessageBoxes[0].Kind, TMessageBoxKind::TaskModalError);
    // Checks nothing when the entry made no window, as in the abort case.
    for (const auto& window : run.Journal->Windows) EXPECT_FALSE(window->Alive);
    EXPECT_EQ(Application, nullptr);
  }
}

TEST(RunProgram, EndOfSessionEndsWithExitCodeZeroAndNoBox) {
  const ProgramRun run = RunWith([](THeadlessBackend& s) { s.EndSession(); }, StandardEntry);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(run.Journal->MessageBoxes.empty());
}

// The loop reports the fault itself under the application's title and goes on, so the exit code
// stays 0. Had the exception left Run, the code would be 1 and the caption that of the last-chance
// box.
TEST(RunProgram, FaultInsideTheLoopIsNoExitFault) {
  const ProgramRun run =
      RunWith([](THeadlessBackend& s) { s.ClickAt(20, 15); },
              [] {
                Application->SetTitle("Tavrinor");
                Application->CreateForm(MainForm);
                MainForm->Button->OnClick = [](TObject*) { throw Exception("im Handler"); };
                Application->Run();
              });
  EXPECT_EQ(run.ExitCode, 0);
  ASSERT_EQ(run.Journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(run.Journal->MessageBoxes[0].Caption, "Tavrinor");
}
