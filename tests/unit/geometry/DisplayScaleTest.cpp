// The arithmetic of a scaled display: the factor a dpi asks for, and pointer positions and
// areas carried between screen pixels and the form's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Backend.h"
#include "DisplayScale.h"

namespace {

// A window that only knows its factor.
class TScaledWindow : public TNativeWindow {
 public:
  explicit TScaledWindow(int factor) : factor_(factor) {}
  void SetBounds(const TRect&) override {}
  void Show(TWindowState) override {}
  void Hide() override {}
  void Present(const TBitmap&, const TRect&) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void SetCursor(TCursor) override {}
  void SetPalette(const std::vector<TColor>&) override {}
  int ScaleFactor() const override { return factor_; }

 private:
  int factor_;
};

}  // namespace

TEST(DisplayScale, FactorRoundsDpiOver96HalfUpBetweenOneAndThree) {
  const struct {
    int Dpi;
    int Factor;
  } cases[] = {{0, 1},   {-96, 1}, {48, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2},
               {168, 2}, {192, 2}, {239, 2}, {240, 3}, {288, 3}, {384, 3}, {960, 3}};
  for (const auto& c : cases) EXPECT_EQ(DpiScaleFactor(c.Dpi), c.Factor) << c.Dpi << " dpi";
}

TEST(DisplayScale, FactorDropsUntilTheWindowFitsTheMonitor) {
  const struct {
    int Dpi;
    int ScreenWidth;
    int ScreenHeight;
    int Factor;
  } cases[] = {
      {192, 894, 820, 2},   {192, 893, 820, 1},   {192, 894, 819, 1}, {288, 1341, 1230, 3},
      {288, 1340, 1230, 2}, {288, 1341, 1229, 2}, {288, 800, 600, 1}, {96, 300, 200, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayScaleFactor(c.Dpi, c.ScreenWidth, c.ScreenHeight, 447, 410), c.Factor)
        << c.Dpi << " dpi on " << c.ScreenWidth << " x " << c.ScreenHeight;
}

// A pointer one screen pixel left of or above the window is outside it at every factor.
TEST(DisplayScale, PositionsRoundTowardMinusInfinity) {
  const struct {
    int Value;
    int Factor;
    int Expected;
  } cases[] = {{0, 2, 0},   {1, 2, 0},      {2, 2, 1},   {893, 2, 446}, {894, 2, 447},
               {-1, 2, -1}, {-2, 2, -1},    {-3, 2, -2}, {-1, 3, -1},   {-3, 3, -1},
               {-4, 3, -2}, {1340, 3, 446}, {-7, 1, -7}, {5, 1, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(UnscaleCoordinate(c.Value, c.Factor), c.Expected)
        << c.Value << " at factor " << c.Factor;
  EXPECT_EQ(UnscalePoint({-1, 5}, 2), (TPoint{-1, 2}));
}

// An exposed screen area becomes the form's pixels that cover any of it.
TEST(DisplayScale, RectsBetweenScreenAndForm) {
  EXPECT_EQ(ScaleRect(Rect(3, 4, 10, 12), 2), Rect(6, 8, 20, 24));
  EXPECT_EQ(UnscaleRect(Rect(6, 8, 20, 24), 2), Rect(3, 4, 10, 12));
  EXPECT_EQ(UnscaleRect(Rect(7, 9, 21, 25), 2), Rect(3, 4, 11, 13));
  EXPECT_EQ(UnscaleRect(Rect(-1, -5, 1, 2), 3), Rect(-1, -2, 1, 1));
  EXPECT_EQ(UnscaleRect(Rect(7, 9, 21, 25), 1), Rect(7, 9, 21, 25));
}

TEST(DisplayScale, RowsRepeatEachPixelWhole) {
  const std::uint8_t three[] = {1, 2, 3, 4, 5, 6};
  for (const int factor : {1, 2, 3}) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(6 * factor) + 1, 0xEE);
    ScaleRow(out.data(), three, 2, 3, factor);
    std::vector<std::uint8_t> expected;
    for (int k = 0; k < factor; ++k) expected.insert(expected.end(), {1, 2, 3});
    for (int k = 0; k < factor; ++k) expected.insert(expected.end(), {4, 5, 6});
    expected.push_back(0xEE);  // nothing written past the row
    EXPECT_EQ(out, expected) << "24-bit at factor " << factor;
  }
  const std::uint8_t indices[] = {7, 9, 11};
  std::vector<std::uint8_t> out(10, 0xEE);
  ScaleRow(out.data(), indices, 3, 1, 3);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7, 7, 9, 9, 9, 11, 11, 11, 0xEE}));
}

// What a backend's native events carry, in screen pixels, reaches the toolkit in the form's.
TEST(DisplayScale, NativeEventsReachTheFormInItsPixels) {
  TScaledWindow doubled(2);
  TScaledWindow plain(1);
  TEvent move = TEvent::Move(&doubled, {893, -1}, ssLeft);
  ToFormPixels(move);
  EXPECT_EQ((TPoint{move.X, move.Y}), (TPoint{446, -1}));
  EXPECT_EQ(move.Shift, ssLeft);
  for (const TEventKind kind : {TEventKind::MouseDown, TEventKind::MouseUp}) {
    TEvent press = TEvent::Mouse(kind, &doubled, {669, 609}, mbLeft, true, ssLeft | ssDouble);
    ToFormPixels(press);
    EXPECT_EQ((TPoint{press.X, press.Y}), (TPoint{334, 304}));
    EXPECT_TRUE(press.Double);
  }
  TEvent expose = TEvent::Expose(&doubled, Rect(0, 0, 894, 819));
  ToFormPixels(expose);
  EXPECT_EQ(expose.Area, Rect(0, 0, 447, 410));
  TEvent unscaled = TEvent::Move(&plain, {893, 7}, 0);
  ToFormPixels(unscaled);
  EXPECT_EQ((TPoint{unscaled.X, unscaled.Y}), (TPoint{893, 7}));
  TEvent quit = TEvent::OfProgram(TEventKind::Quit);
  ToFormPixels(quit);
  EXPECT_EQ(quit.Kind, TEventKind::Quit);
}
