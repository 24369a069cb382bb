// The two command buttons in the running launcher, checked on the headless screen pixel by
// pixel against what the generated skin strip, the picture and the window's font make of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoxFontEngine.h"
#include "ExpectedButton.h"
#include "Form.h"
#include "LauncherDescription.h"
#include "LauncherRun.h"
#include "ReferenceGlyphs.h"
#include "ZindleButton.h"
#include "start_main.h"

namespace {

TZindleButton* Button(const TButtonSpec& spec) {
  return dynamic_cast<TZindleButton*>(MainForm->FindComponent(spec.Name));
}

constexpr TPoint kPicture{200, 100};

// Virtual key codes of the keys a dialog would act on.
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;

class LauncherButtons : public ::testing::Test {
 protected:
  // Empty when the screen shows `spec` in band `band`, else what differs.
  std::string Shows(const THeadlessWindowRecord& window, const TButtonSpec& spec, int band,
                    TFontEngine& glyphs, TColor captionRgb = clBlack) {
    const TPoint origin{spec.Left, spec.Top};
    return CompareArea(
        window.Screen, origin,
        ExpectedButton(strip, picture, glyphs, spec.Caption, origin, band, captionRgb));
  }
  std::string Shows(const THeadlessWindowRecord& window, const TButtonSpec& spec, int band) {
    return Shows(window, spec, band, engine);
  }

  const TSkinStrip strip;
  const TReferencePicture picture;
  TReferenceGlyphs engine;  // FreeType itself, not the program's font engine
};

}  // namespace

// Right after start, with the pointer elsewhere: band 0 stretched to 150 pixels, the caption
// centred in the window's font. With the desktop's stand-in for "MS Sans Serif" the text is 13
// pixels high, so the caption's top lies at Round(20 / 2) - 13 div 2 = 4; box glyphs, 14 high,
// put it at 3. The expected glyphs come from FreeType called directly on the stand-in's strike.
TEST_F(LauncherButtons, BothShowBandZeroWithCentredCaptionsAtStart) {
  ASSERT_EQ(engine.Measure(WindowFont(), "Beenden").Height, 13);
  EXPECT_EQ(CaptionCorner(engine, "Beenden").Y, 4);
  TBoxFontEngine boxes;
  EXPECT_EQ(CaptionCorner(boxes, "Beenden").Y, 3);

  for (const auto glyphs : {TLauncherRun::TGlyphs::FreeType, TLauncherRun::TGlyphs::Boxes}) {
    const bool desktop = glyphs == TLauncherRun::TGlyphs::FreeType;
    SCOPED_TRACE(desktop ? "FreeType" : "boxes");
    TFontEngine& measure = desktop ? static_cast<TFontEngine&>(engine) : boxes;
    TLauncherRun run(glyphs);
    int checked = 0;
    run.Script().Call([&] {
      for (const TButtonSpec& spec : kButtons) {
        SCOPED_TRACE(spec.Name);
        TZindleButton* button = Button(spec);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->BoundsRect(), ButtonRect(spec));
        EXPECT_EQ(button->State(), vsNormal);
        EXPECT_EQ(button->Caption(), spec.Caption);
        EXPECT_EQ(button->Font(), WindowFont());
        EXPECT_EQ(button->TextLeft(), CaptionCorner(measure, spec.Caption).X);
        EXPECT_EQ(Shows(run.Window(), spec, vsNormal, measure), "");
        ++checked;
      }
    });
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(checked, 2);
  }
}

// The captions are in the user's window-text colour, as the platform reports it, in every look:
// a scheme with blue or white window text gets blue or white captions, not fixed black ones.
TEST_F(LauncherButtons, CaptionsFollowTheSystemWindowTextColour) {
  constexpr int kColorWindowText = 8;
  const TPoint centre = CentreOf(ButtonRect(kInstallationStarten));
  for (const TColor windowText : {RGB(0, 0, 255), RGB(255, 255, 255), RGB(70, 95, 134)}) {
    SCOPED_TRACE(windowText);
    TLauncherRun run;
    run.Script().SetSystemColor(kColorWindowText, windowText);
    std::vector<std::string> seen;
    const auto look = [&](int installBand) {
      seen.push_back(Shows(run.Window(), kInstallationStarten, installBand, engine, windowText));
      seen.push_back(Shows(run.Window(), kBeenden, vsNormal, engine, windowText));
    };
    run.Script().Call([&] { look(vsNormal); });
    run.Script().MoveTo(centre.X, centre.Y);
    run.Script().Call([&] { look(vsHot); });
    run.Script().Press();
    run.Script().Call([&] { look(vsPressed); });
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(seen, std::vector<std::string>(6));
  }
}

// The road of one click: hot when the pointer comes, pressed while held and still pressed
// while the handler asks the shell, hot after the release, normal once the pointer leaves.
TEST_F(LauncherButtons, RoadOfOneClickOnInstallationStarten) {
  const TButtonSpec& install = kInstallationStarten;
  const TButtonSpec& quit = kBeenden;
  const TPoint centre = CentreOf(ButtonRect(install));
  TLauncherRun run;
  std::vector<std::string> seen;  // one entry per moment: empty when all was as expected
  const auto look = [&](const char* moment, int installBand) {
    const std::string a = Shows(run.Window(), install, installBand);
    const std::string b = Shows(run.Window(), quit, vsNormal);
    seen.push_back(a.empty() && b.empty() ? std::string() : moment + (": " + a + " / " + b));
  };
  int requestsInHandler = -1;
  TButtonVisualState stateInHandler = vsNormal;
  run.Script().OnShellOpen = [&](const std::string&) {
    requestsInHandler = static_cast<int>(run.Requests().size());
    stateInHandler = Button(install)->State();
    look("in the handler", vsPressed);
  };
  run.Script().Call([&] { look("at start", vsNormal); });
  run.Script().MoveTo(centre.X, centre.Y);
  run.Script().Call([&] { look("pointer over it", vsHot); });
  run.Script().Press();
  run.Script().Call([&] { look("held", vsPressed); });
  run.Script().Release();
  std::vector<std::string> requestsAfterRelease;
  run.Script().Call([&] {
    look("released", vsHot);
    requestsAfterRelease = run.Requests();
  });
  run.Script().MoveTo(kPicture.X, kPicture.Y);
  run.Script().Call([&] { look("pointer gone", vsNormal); });
  ASSERT_EQ(run.Run(), 0);

  EXPECT_EQ(seen, std::vector<std::string>(6));
  EXPECT_EQ(requestsInHandler, 1);
  EXPECT_EQ(stateInHandler, vsPressed);
  EXPECT_EQ(requestsAfterRelease, std::vector<std::string>{R"(E:\\setup.exe)"});
  EXPECT_EQ(run.Requests(), std::vector<std::string>{R"(E:\\setup.exe)"});
}

// "Beenden" closes the launcher: the release still repaints the button hot, then the loop
// takes the quit request and nothing after it runs; the program ends with 0.
TEST_F(LauncherButtons, BeendenEndsWithExitCodeZeroAfterTheReleaseRepaint) {
  const TPoint centre = CentreOf(ButtonRect(kBeenden));
  TLauncherRun run;
  run.Script().MoveTo(centre.X, centre.Y);
  run.Script().Press();
  std::string held;
  run.Script().Call([&] { held = Shows(run.Window(), kBeenden, vsPressed); });
  run.Script().Release();
  bool ranAfterRelease = false;
  run.Script().MoveTo(kPicture.X, kPicture.Y);
  run.Script().Call([&] { ranAfterRelease = true; });
  EXPECT_EQ(run.Run(2), 0);  // the move and the call come after the end
  EXPECT_EQ(held, "");
  EXPECT_FALSE(ranAfterRelease);
  // The last thing presented: the release repaint.
  EXPECT_EQ(Shows(run.Window(), kBeenden, vsHot), "");
  EXPECT_EQ(Shows(run.Window(), kInstallationStarten, vsNormal), "");
  EXPECT_FALSE(run.Window().Alive);
  EXPECT_TRUE(run.Requests().empty());
  EXPECT_TRUE(run.Journal().MessageBoxes.empty());
}

// A press on "Beenden" that is released elsewhere closes nothing: the button turns normal when
// the pointer leaves it and the launcher runs on.
TEST_F(LauncherButtons, BeendenReleasedOutsideClosesNothing) {
  const TPoint centre = CentreOf(ButtonRect(kBeenden));
  TLauncherRun run;
  run.Script().MoveTo(centre.X, centre.Y);
  run.Script().Press();
  run.Script().MoveTo(kPicture.X, kPicture.Y);
  std::string left;
  run.Script().Call([&] { left = Shows(run.Window(), kBeenden, vsNormal); });
  run.Script().Release();
  bool runningAfterwards = false;
  std::string after;
  run.Script().Call([&] {
    runningAfterwards = MainForm != nullptr && MainForm->Showing();
    after = Shows(run.Window(), kBeenden, vsNormal);
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(left, "");
  EXPECT_TRUE(runningAfterwards);
  EXPECT_EQ(after, "");
  EXPECT_TRUE(run.Requests().empty());
}

// Tab, Enter, Escape and Space do nothing, whether the pointer rests on a button or not.
TEST_F(LauncherButtons, KeysChangeNothing) {
  const TPoint centre = CentreOf(ButtonRect(kInstallationStarten));
  TLauncherRun run;
  std::vector<std::string> differences;
  auto before = std::make_shared<TBitmap>();
  const auto snapshot = [&] { *before = run.Window().Screen; };
  const auto compare = [&](const char* where) {
    const std::string d = CompareArea(run.Window().Screen, {0, 0}, *before);
    if (!d.empty()) differences.push_back(std::string(where) + ": " + d);
  };
  std::vector<TButtonVisualState> states;
  const auto noteStates = [&] {
    states.push_back(Button(kInstallationStarten)->State());
    states.push_back(Button(kBeenden)->State());
  };

  run.Script().MoveTo(centre.X, centre.Y);
  run.Script().Call(snapshot);
  for (const int key : {kTab, kEnter, kEscape, kSpace}) run.Script().Key(key);
  run.Script().Call([&] {
    compare("pointer on Installation starten");
    noteStates();
  });
  run.Script().MoveTo(kPicture.X, kPicture.Y);
  run.Script().Call(snapshot);
  for (const int key : {kTab, kEnter, kEscape, kSpace}) run.Script().Key(key);
  bool ranToTheEnd = false;
  run.Script().Call([&] {
    compare("pointer on the picture");
    noteStates();
    ranToTheEnd = true;
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(differences.empty()) << differences.front();
  EXPECT_EQ(states, (std::vector<TButtonVisualState>{vsHot, vsNormal, vsNormal, vsNormal}));
  EXPECT_TRUE(ranToTheEnd);
  EXPECT_TRUE(run.Requests().empty());
}
