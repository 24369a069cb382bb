#pragma once
// A native event after the backend has translated it. Positions are client coordinates of the
// window the event belongs to.

#include "Types.h"

class TNativeWindow;

enum class TEventKind {
  MouseMove,
  MouseDown,  // Double set for the second press of a double click
  MouseUp,
  CancelMode,    // the system takes the mouse away (a modal box appears, the window loses it)
  CloseRequest,  // the window manager or the taskbar entry asks the window to close
  Expose,        // Area of the window must be painted again
  Key,           // a key went down; nothing in the launcher acts on keys
  Activate,      // the window became active (an 8-bit display realises the palette then)
  Quit,          // the quit request posted by Terminate
  EndSession,    // the user logs off or the system shuts down
  Restore,       // the user restores the minimised program from its taskbar entry
};

struct TEvent {
  TEventKind Kind = TEventKind::MouseMove;
  TNativeWindow* Window = nullptr;
  int X = 0;
  int Y = 0;
  TMouseButton Button = mbLeft;
  bool Double = false;
  TShiftState Shift = 0;
  TRect Area;
  int KeyCode = 0;
};
