#pragma once
// Turns the window messages of mouse and keyboard input into the toolkit's events. Pure: it
// reads only the message, so every case can be checked without a window.

#include "Event.h"
#include "Win32Api.h"

class TWin32InputTranslator {
 public:
  // Fills `event` for `window` and returns true when `message` is input the toolkit hears of:
  // mouse moves, presses and releases of the left, right and middle buttons (a double-click
  // message is the second press of a double click), WM_CANCELMODE and WM_KEYDOWN. `altDown`
  // is the Alt key's state, which mouse messages do not carry.
  static bool Translate(TNativeWindow* window, UINT message, WPARAM wParam, LPARAM lParam,
                        bool altDown, TEvent& event);

  // The modifier keys and mouse buttons of a mouse message's MK_ flags.
  static TShiftState ShiftState(WPARAM keys, bool altDown);
};
