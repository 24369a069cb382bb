// The launcher window as the real program builds and shows it: placement, settings, the
// auto-sized labels, the picture, the cursor over the links and the start-up show commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "Form.h"
#include "Label.h"
#include "LauncherDescription.h"
#include "LauncherRun.h"
#include "ReferenceGlyphs.h"
#include "ReferencePicture.h"
#include "start_main.h"

namespace {

TControl* Child(const char* name) {
  return dynamic_cast<TControl*>(MainForm->FindComponent(name));
}

// Rows above the buttons and the labels show nothing but the picture.
constexpr int kPictureOnlyRows = 294;

}  // namespace

TEST(LauncherWindow, CentredOnThePrimaryScreenAtFirstShowing) {
  struct Case {
    int ScreenWidth;
    int ScreenHeight;
    int Left;
    int Top;
  };
  const Case cases[] = {
      {640, 480, 96, 35}, {800, 600, 176, 95},    {1024, 768, 288, 179}, {400, 300, 0, 0},
      {447, 410, 0, 0},   {1280, 1024, 416, 307}, {300, 900, 0, 245},    {1600, 380, 576, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ScreenWidth << " x " << c.ScreenHeight);
    TLauncherRun run;
    run.Script().SetScreen(c.ScreenWidth, c.ScreenHeight);
    ASSERT_EQ(run.Run(), 0);
    const THeadlessWindowRecord& window = run.Window();
    EXPECT_TRUE(window.Params.Borderless);
    EXPECT_EQ(window.Bounds, Bounds(c.Left, c.Top, kWindowWidth, kWindowHeight));
    EXPECT_EQ(window.Screen.Width(), kWindowWidth);
    EXPECT_EQ(window.Screen.Height(), kWindowHeight);
  }
}

TEST(LauncherWindow, SettingsAndTaskbarEntry) {
  TLauncherRun run;
  bool shownAtFirstStep = false;
  run.Script().Call([&] {
    shownAtFirstStep = run.Window().Shown;
    EXPECT_EQ(MainForm->Caption(), "Tavrinor");
    EXPECT_EQ(MainForm->Color(), clBlack);
    EXPECT_EQ(MainForm->BorderStyle(), bsNone);
    EXPECT_FALSE(MainForm->Scaled());
    EXPECT_EQ(MainForm->ClientWidth(), kWindowWidth);
    EXPECT_EQ(MainForm->ClientHeight(), kWindowHeight);
  });
  ASSERT_EQ(run.Run(), 0);
  EXPECT_TRUE(shownAtFirstStep);
  EXPECT_EQ(run.Window().Params.Caption, "Tavrinor");
  EXPECT_EQ(run.Window().Params.Color, clBlack);
  EXPECT_TRUE(run.Journal().ApplicationWindowCreated);
  EXPECT_TRUE(run.Journal().ApplicationIconFound);
  ASSERT_FALSE(run.Journal().Titles.empty());
  EXPECT_EQ(run.Journal().Titles.back(), "Tavrinor");
  EXPECT_TRUE(run.Journal().MessageBoxes.empty());
  // Exactly one window: the launcher's.
  EXPECT_EQ(run.Journal().Windows.size(), 1u);
}

// Each label takes its caption's extent in its font and keeps its stored corner, whatever the
// glyphs measure: once with the desktop's faces (the extent FreeType itself gives them: hinted
// advances and the face's cell), once with box glyphs whose extents follow from a formula
// (em = |Height|, cell = em + (em + 3) / 4, advance = em / 2 + byte % 3, bold + 1).
TEST(LauncherWindow, LabelsTakeTheirCaptionsExtentAtTheirStoredCorner) {
  TReferenceGlyphs desktop;  // extents from FreeType itself
  const auto boxExtent = [](const TLabelSpec& label) {
    const TFont font = LabelFont(label);
    const int em = font.Height < 0 ? -font.Height : font.Height;
    int width = 0;
    for (const char* p = label.Caption; *p != '\0'; ++p)
      width += em / 2 + static_cast<unsigned char>(*p) % 3 + ((font.Style & fsBold) ? 1 : 0);
    return Bounds(label.Left, label.Top, width, em + (em + 3) / 4);
  };
  for (const auto glyphs : {TLauncherRun::TGlyphs::FreeType, TLauncherRun::TGlyphs::Boxes}) {
    SCOPED_TRACE(glyphs == TLauncherRun::TGlyphs::FreeType ? "FreeType" : "boxes");
    TLauncherRun run(glyphs);
    int checked = 0;
    run.Script().Call([&] {
      for (const TLabelSpec& label : kLabels) {
        SCOPED_TRACE(label.Name);
        const auto* control = dynamic_cast<TLabel*>(Child(label.Name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Caption(), label.Caption);
        EXPECT_EQ(control->Font(), LabelFont(label));
        EXPECT_TRUE(control->Transparent());
        const TRect want = glyphs == TLauncherRun::TGlyphs::FreeType ? LabelRect(label, desktop)
                                                                     : boxExtent(label);
        EXPECT_GT(want.Width(), 0);
        EXPECT_EQ(control->BoundsRect(), want);
        EXPECT_EQ(control->Cursor(), label.Link ? crHandPoint : crDefault);
        ++checked;
      }
    });
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(checked, static_cast<int>(std::size(kLabels)));
  }
}

// Above the buttons and labels the window shows the picture exactly as libjpeg decodes it.
TEST(LauncherWindow, ThePictureFillsTheWindow) {
  const TReferencePicture picture;
  ASSERT_EQ(picture.Width(), kWindowWidth);
  ASSERT_EQ(picture.Height(), kWindowHeight);
  TLauncherRun run;
  ASSERT_EQ(run.Run(), 0);
  const TBitmap& screen = run.Window().Screen;
  int differing = 0;
  for (int y = 0; y < kPictureOnlyRows; ++y)
    for (int x = 0; x < kWindowWidth; ++x)
      if (screen.Pixel(x, y) != picture.Pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

// On a display of 256 colours the picture is decoded to at most 236 colours of its own, which
// the window realises as its palette.
TEST(LauncherWindow, OnAnEightBitDisplayThePictureUsesAtMost236Colours) {
  TLauncherRun run;
  run.Script().SetScreen(1024, 768, 8);
  run.Script().Activate();
  ASSERT_EQ(run.Run(), 0);
  const THeadlessWindowRecord& window = run.Window();
  ASSERT_FALSE(window.Palettes.empty());
  const std::vector<TColor>& palette = window.Palettes.back();
  EXPECT_LE(palette.size(), 236u);
  // A picture of warm light needs far more than a handful.
  EXPECT_GE(palette.size(), 64u);
  const std::set<TColor> allowed(palette.begin(), palette.end());
  std::set<TColor> shown;
  int foreign = 0;
  for (int y = 0; y < kPictureOnlyRows; ++y)
    for (int x = 0; x < kWindowWidth; ++x) {
      const TColor c = window.Screen.Pixel(x, y);
      shown.insert(c);
      if (allowed.count(c) == 0) ++foreign;
    }
  EXPECT_LE(shown.size(), 236u);
  EXPECT_EQ(foreign, 0);
}

// The pointing hand over the whole rectangle of each link, the gaps between letters included,
// and the arrow everywhere else: probed at each label's corners and just outside each edge.
TEST(LauncherWindow, HandCursorExactlyOverTheLinkRectangles) {
  TReferenceGlyphs engine;
  std::vector<TPoint> probes = {{5, 5}, {200, 100}, {300, 300}, {440, 405}};
  for (const TLabelSpec& label : kLabels) {
    const TRect r = LabelRect(label, engine);
    const TPoint c = CentreOf(r);
    for (const TPoint p :
         {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Bottom - 1}, TPoint{r.Left, r.Bottom - 1},
          TPoint{r.Right - 1, r.Top}, c, TPoint{r.Left - 1, c.Y}, TPoint{r.Right, c.Y},
          TPoint{c.X, r.Top - 1}, TPoint{c.X, r.Bottom}})
      probes.push_back(p);
  }
  std::vector<TCursor> expected;
  for (const TPoint p : probes)
    expected.push_back(IsLink(ChildAt(p, engine)) ? crHandPoint : crDefault);
  ASSERT_NE(std::count(expected.begin(), expected.end(), crHandPoint), 0);
  ASSERT_NE(std::count(expected.begin(), expected.end(), crDefault), 0);

  TLauncherRun run;
  std::vector<TCursor> shown;
  for (const TPoint p : probes) {
    run.Script().MoveTo(p.X, p.Y);
    run.Script().Call([&] {
      const std::vector<TCursor>& set = run.Window().Cursors;
      shown.push_back(set.empty() ? crDefault : set.back());
    });
  }
  ASSERT_EQ(run.Run(), 0);
  ASSERT_EQ(shown.size(), probes.size());
  for (std::size_t i = 0; i < probes.size(); ++i)
    EXPECT_EQ(shown[i], expected[i])
        << "at (" << probes[i].X << "," << probes[i].Y << "), over " << ChildAt(probes[i], engine);
  EXPECT_TRUE(run.Requests().empty());
}

TEST(LauncherWindow, StartedMaximisedTheWindowCoversTheScreen) {
  TLauncherRun run;
  run.Script().SetShowCommand(SW_SHOWMAXIMIZED);
  bool shown = false;
  run.Script().Call([&] { shown = run.Window().Shown; });
  ASSERT_EQ(run.Run(), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(run.Window().State, wsMaximized);
  EXPECT_EQ(run.Window().Bounds, Bounds(0, 0, 1024, 768));
  EXPECT_EQ(run.Journal().MinimizeCalls, 0);
}

TEST(LauncherWindow, StartedMinimisedOnlyTheTaskbarEntryShowsUntilRestored) {
  TLauncherRun run;
  run.Script().SetShowCommand(SW_SHOWMINNOACTIVE);
  bool shownBeforeRestore = true;
  bool minimisedBeforeRestore = false;
  int presentsBeforeRestore = -1;
  run.Script().Call([&] {
    shownBeforeRestore = run.Window().Shown;
    minimisedBeforeRestore = run.Journal().Minimized;
    presentsBeforeRestore = run.Window().PresentCount;
  });
  run.Script().Restore();
  bool shownAfterRestore = false;
  run.Script().Call([&] { shownAfterRestore = run.Window().Shown; });
  ASSERT_EQ(run.Run(), 0);
  EXPECT_FALSE(shownBeforeRestore);
  EXPECT_TRUE(minimisedBeforeRestore);
  EXPECT_EQ(presentsBeforeRestore, 0);
  EXPECT_EQ(run.Journal().MinimizeCalls, 1);
  EXPECT_EQ(run.Journal().Titles.back(), "Tavrinor");
  EXPECT_TRUE(shownAfterRestore);
  EXPECT_EQ(run.Window().State, wsNormal);
  EXPECT_EQ(run.Window().Bounds, Bounds(288, 179, kWindowWidth, kWindowHeight));
}

TEST(LauncherWindow, CloseRequestEndsWithExitCodeZero) {
  TLauncherRun run;
  run.Script().CloseRequest();
  bool ranAfterClose = false;
  run.Script().MoveTo(100, 100);
  run.Script().Call([&] { ranAfterClose = true; });
  EXPECT_EQ(run.Run(2), 0);  // the move and the call come after the end
  EXPECT_FALSE(ranAfterClose);
  EXPECT_FALSE(run.Window().Alive);
  EXPECT_TRUE(run.Requests().empty());
  EXPECT_TRUE(run.Journal().MessageBoxes.empty());
}
