// A random storm of mouse input on the complete launcher: after every event each command
// button's visual state is vsDisabled exactly when its Enabled flag is False, and whenever no
// mouse button is held no control keeps the mouse capture. Between events the test now and
// then flips a button's Enabled, as a program may. A click on "Beenden" ends the program; the
// storm then goes on in a new run until all its events have arrived.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "Application.h"
#include "LauncherSession.h"
#include "MouseStorm.h"
#include "ZindleButton.h"
#include "start_main.h"

namespace {

constexpr long kEvents = 100000;
constexpr long kChunk = 1000;
constexpr unsigned kSeed = 20240611;
// One Enabled flip in this many checks, on average.
constexpr int kFlipEvery = 400;

struct TStormFindings {
  long Delivered = 0;
  long InvariantBroken = 0;
  long CaptureLeft = 0;
  long Flips = 0;
  long DisabledSeen = 0;  // checks that found a button disabled
  std::string FirstProblem;
};

void Note(TStormFindings& findings, const std::string& problem) {
  if (findings.FirstProblem.empty())
    findings.FirstProblem = problem + " after event " + std::to_string(findings.Delivered);
}

void CheckButtons(TStormFindings& findings) {
  for (TZindleButton* button : {MainForm->bInstallationStarten, MainForm->bBeenden}) {
    const bool disabledState = button->State() == vsDisabled;
    if (!button->ButtonEnabled()) ++findings.DisabledSeen;
    if (disabledState != !button->ButtonEnabled()) {
      ++findings.InvariantBroken;
      std::ostringstream problem;
      problem << button->Name() << ": state " << button->State() << " with Enabled "
              << button->ButtonEnabled();
      Note(findings, problem.str());
    }
  }
}

void CheckCapture(TStormFindings& findings, const TLauncherSession& session) {
  const TControl* holder = Application->CaptureControl();
  if (holder != nullptr || session.Window().HasCapture) {
    ++findings.CaptureLeft;
    Note(findings, "capture left with no button held: " +
                       (holder != nullptr ? holder->Name() : std::string("the window")));
  }
}

TEST(MouseStormTest, HundredThousandEventsKeepTheButtonInvariantAndLeaveNoCapture) {
  TMouseStorm storm(kSeed);
  std::mt19937 flipper(kSeed + 1);
  TStormFindings findings;
  long requests = 0;
  int runs = 0;
  bool finished = false;

  while (!finished) {
    ASSERT_LT(runs, 10000) << "the storm does not get through";
    ++runs;
    // A medium with nothing on it: every request is made, nothing starts.
    TLauncherSession session("/nonexistent-medium/launcher");
    TLaunchingBackend& script = session.Script();
    storm.Restart();
    const TMouseStorm::Check check = [&](bool buttonsHeld) {
      ++findings.Delivered;
      CheckButtons(findings);
      if (!buttonsHeld) CheckCapture(findings, session);
      if (std::uniform_int_distribution<int>(1, kFlipEvery)(flipper) == 1) {
        TZindleButton* button = std::uniform_int_distribution<int>(0, 1)(flipper) == 0
                                    ? MainForm->bInstallationStarten
                                    : MainForm->bBeenden;
        button->SetButtonEnabled(!button->ButtonEnabled());
        ++findings.Flips;
        CheckButtons(findings);
      }
      if (findings.Delivered % 100 == 0) session.TrimJournal();
    };
    // Each chunk ends by queueing the next; the last one releases what is still held and
    // looks at the capture once more.
    std::function<void()> refill = [&] {
      const long remaining = kEvents - findings.Delivered;
      if (remaining > 0) {
        storm.Queue(script, std::min(kChunk, remaining), check);
        script.Call(refill);
        return;
      }
      storm.QueueReleases(script, check);
      script.Call([&] {
        CheckCapture(findings, session);
        finished = true;
      });
    };
    script.Call(refill);

    EXPECT_EQ(session.Run(TLauncherSession::kAnyStepsLeft), 0);
    // A run ends with its script played exactly when the storm got through; else "Beenden"
    // ended it, with the rest of the storm (at least the next refill) still to come.
    EXPECT_EQ(session.Journal().StepsToPlay == 0, finished);
    EXPECT_TRUE(session.Journal().MessageBoxes.empty());
    EXPECT_EQ(session.Launches().Started, 0);
    requests += session.Launches().Requests;
  }

  std::cout << "storm: " << findings.Delivered << " events in " << runs << " runs, "
            << findings.Flips << " Enabled flips, " << requests << " shell requests\n";
  EXPECT_GE(findings.Delivered, kEvents);
  EXPECT_EQ(findings.InvariantBroken, 0) << findings.FirstProblem;
  EXPECT_EQ(findings.CaptureLeft, 0) << findings.FirstProblem;
  // The storm reached what it is meant to exercise.
  EXPECT_GT(runs, 1) << "no click on Beenden";
  EXPECT_GT(requests, 0) << "no launching click";
  EXPECT_GT(findings.DisabledSeen, 0) << "never a disabled button";
}

}  // namespace
