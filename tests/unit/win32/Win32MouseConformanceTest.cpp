// The shared table of mouse actions, played as the window messages Windows sends for them.

#include <gtest/gtest.h>

#include "MouseConformance.h"
#include "Win32InputTranslator.h"

namespace {

struct TButtonMessages {
  UINT Down;
  UINT Up;
  UINT Double;
  WPARAM Held;
};

TButtonMessages MessagesOf(TMouseButton button) {
  switch (button) {
    case mbRight:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case mbMiddle:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    default:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
  }
}

TEST(Win32MouseConformance, WindowMessagesMakeTheTablesEventsAndCalls) {
  // The translator only passes the window on, so any two distinct addresses stand for them.
  TNativeWindow* const windows[2] = {reinterpret_cast<TNativeWindow*>(0x1000),
                                     reinterpret_cast<TNativeWindow*>(0x2000)};
  const TNativeWindow* const names[2] = {windows[0], windows[1]};
  WPARAM held = 0;  // MK_ flags of the buttons down
  ExpectMouseConformance(names, [&](const TUserAction& action, TEvent& event) {
    const TButtonMessages button = MessagesOf(action.Button);
    UINT message = WM_MOUSEMOVE;
    switch (action.Step) {
      case TUserStep::Move:
        break;
      case TUserStep::Press:
        message = button.Down;
        held |= button.Held;
        break;
      case TUserStep::DoublePress:
        message = button.Double;
        held |= button.Held;
        break;
      case TUserStep::Release:
        message = button.Up;
        held &= ~button.Held;
        break;
    }
    // A mouse message's flags carry Shift, Ctrl and the buttons down after it; Alt is read apart.
    WPARAM keys = held;
    if (action.Keys & ssShift) keys |= MK_SHIFT;
    if (action.Keys & ssCtrl) keys |= MK_CONTROL;
    const LPARAM where = MAKELPARAM(action.Point.X, action.Point.Y);
    return TWin32InputTranslator::Translate(windows[action.Window], message, keys, where,
                                            (action.Keys & ssAlt) != 0, event);
  });
}

}  // namespace
