// The headless backend on its own: how script steps become events, when they arrive, and
// what it records.

#include <gtest/gtest.h>

#include <memory>

#include "HeadlessBackend.h"

namespace {

class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TWindowParams params;
    params.ClientWidth = 100;
    params.ClientHeight = 50;
    window = backend.CreateWindow(params);
    window->SetBounds(Bounds(200, 100, 100, 50));
    window->Show(wsNormal);
  }
  // Takes the next event the way the loop does: an idle wait whenever nothing is waiting.
  TEvent Next() {
    TEvent event;
    for (int i = 0; i < 10; ++i) {
      if (backend.PeekEvent(event)) return event;
      backend.WaitEvent();
    }
    ADD_FAILURE() << "no event";
    return event;
  }

  THeadlessBackend backend;
  std::unique_ptr<TNativeWindow> window;
};

}  // namespace

TEST_F(HeadlessBackendTest, StepsWaitForTheProgramToGoIdleUnlessTheyCameInABurst) {
  backend.MoveTo(1, 1);
  backend.BeginBurst();
  backend.MoveTo(2, 2);
  backend.MoveTo(3, 3);
  backend.EndBurst();
  TEvent event;
  EXPECT_FALSE(backend.PeekEvent(event));  // the program has not been idle yet
  backend.WaitEvent();
  ASSERT_TRUE(backend.PeekEvent(event));
  EXPECT_EQ(event.X, 1);
  EXPECT_FALSE(backend.PeekEvent(event));
  backend.WaitEvent();
  ASSERT_TRUE(backend.PeekEvent(event));
  EXPECT_EQ(event.X, 2);
  ASSERT_TRUE(backend.PeekEvent(event));  // the rest of the burst is there already
  EXPECT_EQ(event.X, 3);
}

TEST_F(HeadlessBackendTest, PositionsAreClientCoordinatesOfTheTopWindow) {
  backend.MoveTo(10, 20);
  backend.Press(mbLeft, ssCtrl);
  const TEvent move = Next();
  EXPECT_EQ(move.Kind, TEventKind::MouseMove);
  EXPECT_EQ(move.Window, window.get());
  EXPECT_EQ(move.X, 10);
  EXPECT_EQ(move.Y, 20);
  EXPECT_EQ(backend.Pointer(), (TPoint{210, 120}));
  TPoint client;
  EXPECT_EQ(backend.WindowUnderPointer(client), window.get());
  EXPECT_EQ(client, (TPoint{10, 20}));
  const TEvent press = Next();
  EXPECT_EQ(press.Kind, TEventKind::MouseDown);
  EXPECT_EQ(press.Shift, ssCtrl | ssLeft);
  EXPECT_FALSE(press.Double);
}

TEST_F(HeadlessBackendTest, OutsideTheWindowOnlyTheCaptureHolderHearsTheMouse) {
  backend.MoveOutside();
  backend.Press();
  backend.Release();
  backend.Call([this] { window->SetCapture(); });
  backend.MoveOutside();
  backend.Release();
  const TEvent move = Next();  // the first three steps reached nobody
  EXPECT_EQ(move.Kind, TEventKind::MouseMove);
  EXPECT_EQ(move.X, -10);
  EXPECT_EQ(move.Y, -10);
  const TEvent release = Next();
  EXPECT_EQ(release.Kind, TEventKind::MouseUp);
  TPoint client;
  EXPECT_EQ(backend.WindowUnderPointer(client), nullptr);
}

TEST_F(HeadlessBackendTest, QuitComesBehindWhatArrivedAndAheadOfWhatIsToCome) {
  backend.BeginBurst();
  backend.Key(1);
  backend.Key(2);
  backend.EndBurst();
  backend.Key(3);
  EXPECT_EQ(Next().KeyCode, 1);
  backend.PostQuit();
  EXPECT_EQ(Next().KeyCode, 2);
  EXPECT_EQ(Next().Kind, TEventKind::Quit);
  EXPECT_EQ(Next().KeyCode, 3);
}

// Every step counts until it is taken, steps that make no event (a Call, a press over another
// program) included; the quit requests the program or the backend put in between do not.
TEST_F(HeadlessBackendTest, CountsTheStepsNotYetPlayed) {
  const auto toPlay = [&] { return backend.Journal()->StepsToPlay; };
  int calls = 0;
  backend.Key(1);
  backend.Call([&] { ++calls; });
  backend.MoveOutside();
  backend.Press();
  backend.Key(2);
  EXPECT_EQ(toPlay(), 5);
  EXPECT_EQ(Next().KeyCode, 1);
  EXPECT_EQ(toPlay(), 4);
  backend.PostQuit();
  EXPECT_EQ(toPlay(), 4);
  EXPECT_EQ(Next().Kind, TEventKind::Quit);
  // The call and the two steps over another program yield no event: all taken on the way.
  EXPECT_EQ(Next().KeyCode, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(toPlay(), 0);
  EXPECT_EQ(Next().Kind, TEventKind::Quit);  // the exhausted script's own
  EXPECT_EQ(toPlay(), 0);
}

TEST_F(HeadlessBackendTest, ExhaustedScriptEndsWithTheQuitRequest) {
  TEvent event;
  EXPECT_FALSE(backend.PeekEvent(event));
  backend.WaitEvent();
  ASSERT_TRUE(backend.PeekEvent(event));
  EXPECT_EQ(event.Kind, TEventKind::Quit);
  EXPECT_EQ(backend.Journal()->WaitCalls, 1);
}

TEST_F(HeadlessBackendTest, PresentCopiesTheAreaOntoTheScreen) {
  TBitmap buffer(100, 50);
  buffer.SetPixel(5, 5, RGB(1, 2, 3));
  buffer.SetPixel(60, 5, RGB(4, 5, 6));
  window->Present(buffer, Rect(0, 0, 50, 50));
  const THeadlessWindowRecord& record = backend.WindowRecord(0);
  EXPECT_EQ(record.PresentCount, 1);
  EXPECT_EQ(record.Screen.Pixel(5, 5), RGB(1, 2, 3));
  EXPECT_NE(record.Screen.Pixel(60, 5), RGB(4, 5, 6));  // outside the presented area
}

TEST_F(HeadlessBackendTest, MinimisedProgramHasNoWindowUnderThePointer) {
  backend.MoveTo(10, 10);
  Next();
  backend.MinimizeApplication();
  TPoint client;
  EXPECT_EQ(backend.WindowUnderPointer(client), nullptr);
  backend.Restore();
  EXPECT_EQ(Next().Kind, TEventKind::Restore);
  EXPECT_EQ(backend.WindowUnderPointer(client), window.get());
  EXPECT_EQ(backend.Journal()->MinimizeCalls, 1);
}

TEST_F(HeadlessBackendTest, RecordsShellRequestsAndBoxes) {
  backend.ShellOpen("E:\\\\setup.exe");
  backend.ShowMessage("Tavrinor", "Fehler", TMessageBoxKind::Error);
  const auto journal = backend.Journal();
  EXPECT_EQ(journal->ShellRequests, (std::vector<std::string>{"E:\\\\setup.exe"}));
  ASSERT_EQ(journal->MessageBoxes.size(), 1u);
  EXPECT_EQ(journal->MessageBoxes[0].Caption, "Tavrinor");
  EXPECT_EQ(backend.CreateFontEngine(), nullptr);
  EXPECT_EQ(backend.StartupShowCommand(), SW_SHOWDEFAULT);
  EXPECT_EQ(backend.Screen().Width, 1024);
  EXPECT_FALSE(backend.IsLeadByte(0x81));
  backend.SetLeadByteTest([](unsigned char b) { return b >= 0x81 && b <= 0x9F; });
  EXPECT_TRUE(backend.IsLeadByte(0x81));
}
