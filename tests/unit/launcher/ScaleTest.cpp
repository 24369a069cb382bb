// The launcher on a display set to a larger scale: the window shows every pixel of the 1x frame
// as a square, sits centred with its scaled size, and a click lands where the eye expects it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bitmap.h"
#include "LauncherDescription.h"
#include "LauncherRun.h"
#include "ReferenceGlyphs.h"

namespace {

// Every pixel of `shown` is the pixel of `frame` at (x div factor, y div factor); the first
// mismatch is reported.
testing::AssertionResult ShowsScaled(const TBitmap& shown, const TBitmap& frame, int factor) {
  if (shown.Width() != frame.Width() * factor || shown.Height() != frame.Height() * factor)
    return testing::AssertionFailure() << "shown " << shown.Width() << " x " << shown.Height()
                                       << ", frame " << frame.Width() << " x " << frame.Height();
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      if (shown.Pixel(x, y) != frame.Pixel(x / factor, y / factor))
        return testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is " << shown.Pixel(x, y) << ", the frame's "
               << frame.Pixel(x / factor, y / factor);
  return testing::AssertionSuccess();
}

struct TScaledScreen {
  int Dpi;
  int Width;
  int Height;
  int Factor;
};

// Screens large enough for the factor the dpi asks for.
const TScaledScreen kScaled[] = {
    {192, 2048, 1536, 2},
    {288, 2048, 1536, 3},
};

// The path a control opens, as requested for a launcher at E:\launcher.exe.
std::string RequestOf(const char* target) {
  return std::string("E:\\") + target;
}

}  // namespace

TEST(LauncherScale, CentredWithItsScaledSizeWhereTheScaleFits) {
  struct Case {
    int Dpi;
    int ScreenWidth;
    int ScreenHeight;
    int Factor;
    int Left;
    int Top;
  };
  const Case cases[] = {
      {96, 2048, 1536, 1, 800, 563},   // the usual scale
      {120, 1024, 768, 1, 288, 179},   // 125 %: the window keeps its pixels
      {143, 2048, 1536, 1, 800, 563},  // just below 150 %
      {144, 1920, 1080, 2, 513, 130},  // 150 % rounds up
      {192, 2048, 1536, 2, 577, 358}, {192, 1024, 768, 1, 288, 179},   // 894 x 820 would not fit
      {239, 1366, 900, 2, 236, 40},   {240, 2560, 1440, 3, 609, 105},  // 250 %
      {288, 2048, 1536, 3, 353, 153}, {288, 1600, 1200, 2, 353, 190},  // 3 would not fit, 2 does
      {288, 1341, 1230, 3, 0, 0},                                      // fits exactly
      {480, 2048, 1536, 3, 353, 153},                                  // never above 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Dpi << " dpi on " << c.ScreenWidth << " x " << c.ScreenHeight);
    TLauncherRun run;
    run.Script().SetScreen(c.ScreenWidth, c.ScreenHeight);
    run.Script().SetDpi(c.Dpi);
    ASSERT_EQ(run.Run(), 0);
    const THeadlessWindowRecord& window = run.Window();
    EXPECT_EQ(window.ScaleFactor, c.Factor);
    EXPECT_EQ(window.Bounds,
              Bounds(c.Left, c.Top, kWindowWidth * c.Factor, kWindowHeight * c.Factor));
    EXPECT_EQ(window.Screen.Width(), kWindowWidth * c.Factor);
    EXPECT_EQ(window.Screen.Height(), kWindowHeight * c.Factor);
  }
}

// The same run at 1x and scaled, the pointer at the same place of the picture: after the first
// paint, and after the partial repaints of a hovered and a pressed button.
TEST(LauncherScale, EveryShownPixelIsTheOneXFramesPixel) {
  const TPoint overButton = CentreOf(ButtonRect(kInstallationStarten));
  const TPoint overBeenden = CentreOf(ButtonRect(kBeenden));
  for (const TScaledScreen& s : kScaled) {
    SCOPED_TRACE(testing::Message() << "factor " << s.Factor);
    std::vector<TBitmap> frames;
    std::vector<TBitmap> shown;
    for (const int factor : {1, s.Factor}) {
      TLauncherRun run;
      run.Script().SetScreen(s.Width, s.Height);
      run.Script().SetDpi(factor == 1 ? 96 : s.Dpi);
      std::vector<TBitmap>& into = factor == 1 ? frames : shown;
      const auto snap = [&] { into.push_back(run.Window().Screen); };
      run.Script().Call(snap);
      run.Script().MoveTo(overButton.X * factor, overButton.Y * factor);
      run.Script().Call(snap);
      run.Script().MoveTo(overBeenden.X * factor + factor - 1, overBeenden.Y * factor);
      run.Script().Press();
      run.Script().Call(snap);
      ASSERT_EQ(run.Run(), 0);
      ASSERT_EQ(run.Window().ScaleFactor, factor);
    }
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(shown.size(), 3u);
    // The hover and the press changed the frame: the comparison covers partial repaints.
    EXPECT_FALSE(ShowsScaled(frames[1], frames[0], 1));
    EXPECT_FALSE(ShowsScaled(frames[2], frames[1], 1));
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "snapshot " << i);
      EXPECT_TRUE(ShowsScaled(shown[i], frames[i], s.Factor));
    }
  }
}

// Each control that opens a file, clicked at the screen pixels that show its 1x corner pixels:
// one request each. The screen pixel just outside each corner shows a pixel of a neighbour and
// requests nothing of this control.
TEST(LauncherScale, ClicksAtScaledPositionsReachTheOneXControl) {
  TReferenceGlyphs engine;
  struct TTarget {
    const char* Name;
    const char* Path;
    TRect Rect;
  };
  std::vector<TTarget> targets;
  for (const TLabelSpec& label : kLabels)
    if (label.Link) targets.push_back({label.Name, label.Target, LabelRect(label, engine)});
  targets.push_back(
      {kInstallationStarten.Name, kInstallationStarten.Target, ButtonRect(kInstallationStarten)});
  for (const TScaledScreen& s : kScaled) {
    const int f = s.Factor;
    for (const TTarget& t : targets) {
      SCOPED_TRACE(testing::Message() << t.Name << " at factor " << f);
      TLauncherRun run;
      run.Script().SetScreen(s.Width, s.Height);
      run.Script().SetDpi(s.Dpi);
      // Inside: the first screen pixel of the top-left 1x pixel, the last of the bottom-right.
      run.Script().ClickAt(t.Rect.Left * f, t.Rect.Top * f);
      run.Script().ClickAt(t.Rect.Right * f - 1, t.Rect.Bottom * f - 1);
      std::size_t insideRequests = 0;
      run.Script().Call([&] { insideRequests = run.Requests().size(); });
      // Outside: one screen pixel beyond, left and above, right and below.
      run.Script().ClickAt(t.Rect.Left * f - 1, t.Rect.Top * f);
      run.Script().ClickAt(t.Rect.Left * f, t.Rect.Top * f - 1);
      run.Script().ClickAt(t.Rect.Right * f, t.Rect.Bottom * f - 1);
      run.Script().ClickAt(t.Rect.Right * f - 1, t.Rect.Bottom * f);
      ASSERT_EQ(run.Run(), 0);
      ASSERT_EQ(run.Window().ScaleFactor, f);
      EXPECT_EQ(insideRequests, 2u);
      std::size_t ownAfterInside = 0;
      for (std::size_t i = 0; i < run.Requests().size(); ++i)
        if (run.Requests()[i] == RequestOf(t.Path) && i >= 2) ++ownAfterInside;
      ASSERT_GE(run.Requests().size(), 2u);
      EXPECT_EQ(run.Requests()[0], RequestOf(t.Path));
      EXPECT_EQ(run.Requests()[1], RequestOf(t.Path));
      EXPECT_EQ(ownAfterInside, 0u);
    }
  }
}

// "Beenden" clicked at the last screen pixel of its bottom-right 1x pixel ends the program: the
// step behind the click is never played.
TEST(LauncherScale, BeendenAtItsScaledPositionEndsWithZero) {
  for (const TScaledScreen& s : kScaled) {
    SCOPED_TRACE(testing::Message() << "factor " << s.Factor);
    TLauncherRun run;
    run.Script().SetScreen(s.Width, s.Height);
    run.Script().SetDpi(s.Dpi);
    const TRect r = ButtonRect(kBeenden);
    run.Script().ClickAt(r.Right * s.Factor - 1, r.Bottom * s.Factor - 1);
    bool ranAfterClick = false;
    run.Script().Call([&] { ranAfterClick = true; });
    EXPECT_EQ(run.Run(1), 0);
    EXPECT_FALSE(ranAfterClick);
    EXPECT_TRUE(run.Requests().empty());
  }
}
