// What the running launcher tells assistive technology, and what a press through it does:
// the nine controls in reading order with their names, roles and rectangles, and a press that
// takes the road of a mouse click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectedButton.h"
#include "Form.h"
#include "LauncherDescription.h"
#include "LauncherRun.h"
#include "ReferenceGlyphs.h"
#include "ZindleButton.h"
#include "start_main.h"

namespace {

struct TExpectedNode {
  const char* Name;  // the control's name in the layout
  const char* Text;  // what a screen reader reads, Windows-1252
  TAccessibleRole Role;
};

// Reading order: the two buttons above the bottom row, then the row from left to right.
const TExpectedNode kReadingOrder[] = {
    {"bInstallationStarten", "Installation starten", TAccessibleRole::PushButton},
    {"bBeenden", "Beenden", TAccessibleRole::PushButton},
    {"Label1", "DirectX:", TAccessibleRole::StaticText},
    {"lDirectX1", "f\374r Win95", TAccessibleRole::Link},
    {"lDirectX2", "f\374r Win98/Me", TAccessibleRole::Link},
    {"lDirectX3", "f\374r Win2000", TAccessibleRole::Link},
    {"Label3", "Updates:", TAccessibleRole::StaticText},
    {"lFontsupdate", "Schriftarten", TAccessibleRole::Link},
    {"lIE", "InternetExplorer 5.5", TAccessibleRole::Link},
};
constexpr int kNodeCount = 9;

// What pressing each node requests; nullptr: nothing (a heading) or the end ("Beenden").
const char* const kRequests[kNodeCount] = {
    R"(E:\\setup.exe)",
    nullptr,
    nullptr,
    R"(E:\\system\dx80a.exe)",
    R"(E:\\system\dx81.exe)",
    R"(E:\\system\dx81nt.exe)",
    nullptr,
    R"(E:\\system\offttupd.exe)",
    R"(E:\\system\ie\ie5setup.exe)",
};

constexpr TPoint kPicture{200, 100};

class LauncherAccessible : public ::testing::Test {
 protected:
  TRect RectOf(const std::string& name) {
    for (const TButtonSpec& button : kButtons)
      if (name == button.Name) return ButtonRect(button);
    for (const TLabelSpec& label : kLabels)
      if (name == label.Name) return LabelRect(label, engine);
    ADD_FAILURE() << "no control " << name;
    return {};
  }

  TReferenceGlyphs engine;  // label extents from FreeType itself
};

}  // namespace

// Once shown, the window gives its tree: its caption as the window's name, the nine controls
// in reading order, each with its caption, role, rectangle and whether it can be pressed.
TEST_F(LauncherAccessible, PublishesTheNineControlsInReadingOrder) {
  TLauncherRun run;
  run.Script().MoveTo(kPicture.X, kPicture.Y);
  ASSERT_EQ(run.Run(), 0);
  const std::vector<TAccessibleTree>& trees = run.Window().AccessibleTrees;
  ASSERT_FALSE(trees.empty());
  // Nothing changes after the start, so the tree is given once.
  EXPECT_EQ(trees.size(), 1u);
  const TAccessibleTree& tree = trees.back();
  EXPECT_EQ(tree.WindowName, "Tavrinor");
  ASSERT_EQ(tree.Nodes.size(), static_cast<std::size_t>(kNodeCount));
  for (int i = 0; i < kNodeCount; ++i) {
    const TExpectedNode& expected = kReadingOrder[i];
    const TAccessibleNode& node = tree.Nodes[static_cast<std::size_t>(i)];
    SCOPED_TRACE(expected.Name);
    EXPECT_EQ(node.Name, expected.Text);
    EXPECT_EQ(node.Role, expected.Role);
    EXPECT_EQ(node.Bounds, RectOf(expected.Name));
    EXPECT_TRUE(node.Enabled);
    EXPECT_EQ(node.HasDefaultAction, expected.Role != TAccessibleRole::StaticText);
  }
}

// A press through assistive technology does what a click does: each link and "Installation
// starten" request their file once, a heading nothing, an index that names no control
// nothing, and "Beenden" ends the program with 0, leaving the steps behind it unplayed.
TEST_F(LauncherAccessible, PressingEachNodeDoesWhatAClickDoes) {
  for (int i = 0; i < kNodeCount; ++i) {
    SCOPED_TRACE(kReadingOrder[i].Name);
    TLauncherRun run;
    run.Script().MoveTo(kPicture.X, kPicture.Y);
    run.Script().AccessibleAction(i);
    std::vector<std::string> afterPress;
    run.Script().Call([&] { afterPress = run.Requests(); });
    const bool quits = std::string(kReadingOrder[i].Name) == "bBeenden";
    ASSERT_EQ(run.Run(quits ? 1 : 0), 0);
    const std::vector<std::string> expected = kRequests[i] != nullptr
                                                  ? std::vector<std::string>{kRequests[i]}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(run.Requests(), expected);
    if (!quits) {
      EXPECT_EQ(afterPress, expected);
    }
  }
  for (const int outside : {-1, kNodeCount, 1000}) {
    SCOPED_TRACE(outside);
    TLauncherRun run;
    run.Script().AccessibleAction(outside);
    run.Script().MoveTo(kPicture.X, kPicture.Y);
    ASSERT_EQ(run.Run(), 0);
    EXPECT_TRUE(run.Requests().empty());
  }
}

// The road of a click, as with the mouse: "Installation starten" shows its pressed band while
// its handler asks the shell, and afterwards the look that fits where the pointer is: normal
// with the pointer on the picture, hot with the pointer over the button.
TEST_F(LauncherAccessible, PressedButtonShowsItsPressedLookWhileTheHandlerRuns) {
  const TSkinStrip strip;
  const TReferencePicture picture;
  const TButtonSpec& install = kInstallationStarten;
  const TPoint origin{install.Left, install.Top};
  const auto shows = [&](const THeadlessWindowRecord& window, int band) {
    return CompareArea(window.Screen, origin,
                       ExpectedButton(strip, picture, engine, install.Caption, origin, band));
  };
  struct Case {
    const char* Where;
    TPoint Pointer;
    TButtonVisualState After;
  };
  for (const Case c : {Case{"pointer on the picture", kPicture, vsNormal},
                       Case{"pointer over the button", CentreOf(ButtonRect(install)), vsHot}}) {
    SCOPED_TRACE(c.Where);
    TLauncherRun run;
    std::string inHandler = "handler not run";
    TButtonVisualState stateInHandler = vsNormal;
    run.Script().OnShellOpen = [&](const std::string&) {
      inHandler = shows(run.Window(), vsPressed);
      stateInHandler = dynamic_cast<TZindleButton*>(MainForm->FindComponent(install.Name))->State();
    };
    run.Script().MoveTo(c.Pointer.X, c.Pointer.Y);
    run.Script().AccessibleAction(0);
    std::string after = "not reached";
    TButtonVisualState stateAfter = vsDisabled;
    run.Script().Call([&] {
      after = shows(run.Window(), c.After);
      stateAfter = dynamic_cast<TZindleButton*>(MainForm->FindComponent(install.Name))->State();
    });
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(inHandler, "");
    EXPECT_EQ(stateInHandler, vsPressed);
    EXPECT_EQ(after, "");
    EXPECT_EQ(stateAfter, c.After);
    EXPECT_EQ(run.Requests(), std::vector<std::string>{R"(E:\\setup.exe)"});
  }
}
