#include "Win32InputTranslator.h"

#include <gtest/gtest.h>

namespace {

LPARAM Point(int x, int y) {
  return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(x)) |
                             (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}

struct TInputCase {
  const char* Name;
  UINT Message;
  WPARAM Keys;
  LPARAM Where;
  bool Alt;
  TEventKind Kind;
  TMouseButton Button;
  int X;
  int Y;
  bool Double;
  TShiftState Shift;
};

class Win32InputTranslatorTest : public ::testing::TestWithParam<TInputCase> {};

TEST_P(Win32InputTranslatorTest, TranslatesMouseMessage) {
  const TInputCase& c = GetParam();
  TNativeWindow* const window = reinterpret_cast<TNativeWindow*>(0x1000);
  TEvent event;
  event.KeyCode = 99;  // stale values must not survive
  ASSERT_TRUE(TWin32InputTranslator::Translate(window, c.Message, c.Keys, c.Where, c.Alt, event));
  EXPECT_EQ(event.Kind, c.Kind);
  EXPECT_EQ(event.Window, window);
  EXPECT_EQ(event.Button, c.Button);
  EXPECT_EQ(event.X, c.X);
  EXPECT_EQ(event.Y, c.Y);
  EXPECT_EQ(event.Double, c.Double);
  EXPECT_EQ(event.Shift, c.Shift);
  EXPECT_EQ(event.KeyCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Win32InputTranslatorTest,
    ::testing::Values(
        TInputCase{"move", WM_MOUSEMOVE, 0, Point(10, 20), false, TEventKind::MouseMove, mbLeft, 10,
                   20, false, 0},
        TInputCase{"left_press", WM_LBUTTONDOWN, MK_LBUTTON, Point(150, 120), false,
                   TEventKind::MouseDown, mbLeft, 150, 120, false, ssLeft},
        TInputCase{"left_release", WM_LBUTTONUP, 0, Point(150, 120), false, TEventKind::MouseUp,
                   mbLeft, 150, 120, false, 0},
        TInputCase{"left_double", WM_LBUTTONDBLCLK, MK_LBUTTON, Point(160, 130), false,
                   TEventKind::MouseDown, mbLeft, 160, 130, true, ssLeft},
        TInputCase{"right_press_shift", WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, Point(1, 2), false,
                   TEventKind::MouseDown, mbRight, 1, 2, false, ssRight | ssShift},
        TInputCase{"right_release", WM_RBUTTONUP, 0, Point(3, 4), false, TEventKind::MouseUp,
                   mbRight, 3, 4, false, 0},
        TInputCase{"right_double", WM_RBUTTONDBLCLK, MK_RBUTTON, Point(3, 4), false,
                   TEventKind::MouseDown, mbRight, 3, 4, true, ssRight},
        TInputCase{"middle_press", WM_MBUTTONDOWN, MK_MBUTTON, Point(5, 6), false,
                   TEventKind::MouseDown, mbMiddle, 5, 6, false, ssMiddle},
        TInputCase{"middle_release_ctrl", WM_MBUTTONUP, MK_CONTROL, Point(5, 6), false,
                   TEventKind::MouseUp, mbMiddle, 5, 6, false, ssCtrl},
        TInputCase{"middle_double", WM_MBUTTONDBLCLK, MK_MBUTTON, Point(7, 8), false,
                   TEventKind::MouseDown, mbMiddle, 7, 8, true, ssMiddle},
        TInputCase{"move_with_alt_and_left_held", WM_MOUSEMOVE, MK_LBUTTON, Point(0, 0), true,
                   TEventKind::MouseMove, mbLeft, 0, 0, false, ssLeft | ssAlt},
        // Captured, the pointer may be left of and above the window: the words are signed.
        TInputCase{"captured_outside", WM_MOUSEMOVE, MK_LBUTTON, Point(-188, -79), false,
                   TEventKind::MouseMove, mbLeft, -188, -79, false, ssLeft},
        TInputCase{"release_at_minus_one", WM_LBUTTONUP, 0, Point(-1, -1), false,
                   TEventKind::MouseUp, mbLeft, -1, -1, false, 0},
        TInputCase{"far_corner", WM_MOUSEMOVE, 0, Point(32767, 32767), false, TEventKind::MouseMove,
                   mbLeft, 32767, 32767, false, 0}),
    [](const ::testing::TestParamInfo<TInputCase>& info) { return std::string(info.param.Name); });

TEST(Win32InputTranslator, CancelModeAndKeys) {
  TNativeWindow* const window = reinterpret_cast<TNativeWindow*>(0x2000);
  TEvent event;
  ASSERT_TRUE(TWin32InputTranslator::Translate(window, WM_CANCELMODE, 0, 0, false, event));
  EXPECT_EQ(event.Kind, TEventKind::CancelMode);
  EXPECT_EQ(event.Window, window);

  ASSERT_TRUE(
      TWin32InputTranslator::Translate(window, WM_KEYDOWN, VK_RETURN, 0x001C0001, false, event));
  EXPECT_EQ(event.Kind, TEventKind::Key);
  EXPECT_EQ(event.KeyCode, 13);
  EXPECT_EQ(event.Window, window);
}

TEST(Win32InputTranslator, OtherMessagesAreNotInput) {
  const UINT others[] = {WM_CHAR,          WM_KEYUP, WM_MOUSEWHEEL, WM_XBUTTONDOWN, WM_NCMOUSEMOVE,
                         WM_NCLBUTTONDOWN, WM_PAINT, WM_SETCURSOR,  WM_MOUSELEAVE};
  for (const UINT message : others) {
    TEvent event;
    event.Kind = TEventKind::Quit;
    EXPECT_FALSE(TWin32InputTranslator::Translate(nullptr, message, 0, Point(1, 1), false, event))
        << "message " << message;
    EXPECT_EQ(event.Kind, TEventKind::Quit) << "message " << message;
  }
}

}  // namespace
