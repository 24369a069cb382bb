// A fault raised inside a click handler: the platform's default handler reports it in an error
// box captioned with the application's title, and the message loop goes on. The fault is
// made by the test's backend, whose shell request for one path raises (this never happens in
// the shipped program, whose shell request reports nothing).
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "Application.h"
#include "LauncherGeometry.h"
#include "LauncherSession.h"
#include "StubMedium.h"
#include "ZindleButton.h"
#include "start_main.h"

namespace {

const char kFault[] = "Der Testfehler im Klick";

struct TRaisingControl {
  const char* Name;
  TPoint At;
  const char* Target;  // relative to the medium, '/' separated
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TRaisingControl& control, std::ostream* out) {
  *out << control.Name;
}

class HandlerFaultTest : public ::testing::TestWithParam<TRaisingControl> {};

TEST_P(HandlerFaultTest, ErrorBoxCaptionedWithTheTitleThenTheLoopGoesOn) {
  const TRaisingControl& raising = GetParam();
  TStubMedium medium;
  medium.PlaceStub(raising.Target);
  medium.PlaceStub("system/dx80a.exe");
  TLauncherSession session(medium.LauncherPath());
  TLaunchingBackend& script = session.Script();
  script.RaiseOn(medium.Root() + "//" + raising.Target, kFault);

  script.ClickAt(raising.At.X, raising.At.Y);
  script.Call([&] {
    const std::vector<THeadlessMessageBox>& boxes = session.Journal().MessageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "Tavrinor");
    EXPECT_EQ(boxes[0].Text, kFault);
    EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Error);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(MainForm->Showing());
    // The release had already taken the capture away before the handler ran.
    EXPECT_EQ(Application->CaptureControl(), nullptr);
    EXPECT_FALSE(session.Window().HasCapture);
  });
  // The next click, elsewhere, works: its installer starts.
  script.ClickAt(kLinkDirectX1.X, kLinkDirectX1.Y);
  // The same handler raises again and is reported again.
  script.ClickAt(raising.At.X, raising.At.Y);
  script.Call([&] { EXPECT_EQ(session.Journal().MessageBoxes.size(), 2u); });
  // "Beenden" still ends the program in order.
  script.ClickAt(kBeenden.X, kBeenden.Y);
  script.Call([] { ADD_FAILURE() << "the loop went on after Beenden"; });

  EXPECT_EQ(session.Run(1), 0);  // the call after Beenden stays unplayed
  EXPECT_EQ(session.Journal().MessageBoxes.size(), 2u);
  EXPECT_EQ(session.Launches().Raised, 2);
  EXPECT_EQ(session.Launches().Started, 1);
  const std::vector<std::string> records = medium.WaitForRecords(1, std::chrono::seconds(30));
  EXPECT_EQ(records, std::vector<std::string>{medium.Root() + "//system/dx80a.exe"});
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HandlerFaultTest,
    ::testing::Values(TRaisingControl{"InstallationStarten", kInstallationStarten, "setup.exe"},
                      TRaisingControl{"InternetExplorer", kLinkIE, "system/ie/ie5setup.exe"}),
    [](const ::testing::TestParamInfo<TRaisingControl>& info) { return info.param.Name; });

// A fault from the button's click skips the rest of that release: the button keeps its
// pressed look until the next mouse event, then follows the pointer again and clicks again.
TEST(HandlerFaultButtonTest, PressedLookStaysUntilTheNextMouseEventThenClicksAgain) {
  TStubMedium medium;
  TLauncherSession session(medium.LauncherPath());
  TLaunchingBackend& script = session.Script();
  script.RaiseOn(medium.Root() + "//setup.exe", kFault);

  script.ClickAt(kInstallationStarten.X, kInstallationStarten.Y);
  script.Call([] { EXPECT_EQ(MainForm->bInstallationStarten->State(), vsPressed); });
  script.MoveTo(kInstallationStarten.X + 10, kInstallationStarten.Y);
  script.Call([] { EXPECT_EQ(MainForm->bInstallationStarten->State(), vsPressed); });
  script.MoveTo(20, 20);  // over the picture: the button is left
  script.Call([] { EXPECT_EQ(MainForm->bInstallationStarten->State(), vsNormal); });
  script.ClickAt(kInstallationStarten.X, kInstallationStarten.Y);
  script.Call([&] {
    EXPECT_EQ(session.Launches().Requests, 2);
    EXPECT_EQ(session.Journal().MessageBoxes.size(), 2u);
    EXPECT_EQ(MainForm->bInstallationStarten->State(), vsPressed);
  });
  EXPECT_EQ(session.Run(), 0);
}

}  // namespace
