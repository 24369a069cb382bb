#include "Win32InputTranslator.h"

namespace {

struct TMouseMessage {
  UINT Message;
  TEventKind Kind;
  TMouseButton Button;
  bool Double;
};

constexpr TMouseMessage kMouseMessages[] = {
    {WM_MOUSEMOVE, TEventKind::MouseMove, mbLeft, false},
    {WM_LBUTTONDOWN, TEventKind::MouseDown, mbLeft, false},
    {WM_LBUTTONUP, TEventKind::MouseUp, mbLeft, false},
    {WM_LBUTTONDBLCLK, TEventKind::MouseDown, mbLeft, true},
    {WM_RBUTTONDOWN, TEventKind::MouseDown, mbRight, false},
    {WM_RBUTTONUP, TEventKind::MouseUp, mbRight, false},
    {WM_RBUTTONDBLCLK, TEventKind::MouseDown, mbRight, true},
    {WM_MBUTTONDOWN, TEventKind::MouseDown, mbMiddle, false},
    {WM_MBUTTONUP, TEventKind::MouseUp, mbMiddle, false},
    {WM_MBUTTONDBLCLK, TEventKind::MouseDown, mbMiddle, true},
};

}  // namespace

TShiftState TWin32InputTranslator::ShiftState(WPARAM keys, bool altDown) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (altDown) shift |= ssAlt;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  return shift;
}

bool TWin32InputTranslator::Translate(TNativeWindow* window, UINT message, WPARAM wParam,
                                      LPARAM lParam, bool altDown, TEvent& event) {
  for (const TMouseMessage& mouse : kMouseMessages) {
    if (mouse.Message != message) continue;
    // Signed: while the window holds the capture the pointer may lie left of or above it.
    const TPoint point{static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                       static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
    event = TEvent::Mouse(mouse.Kind, window, point, mouse.Button, mouse.Double,
                          ShiftState(wParam, altDown));
    return true;
  }
  switch (message) {
    case WM_CANCELMODE:
      event = TEvent::OfWindow(TEventKind::CancelMode, window);
      return true;
    case WM_KEYDOWN:
      event = TEvent::Key(window, static_cast<int>(wParam), 0);
      return true;
    default:
      return false;
  }
}
