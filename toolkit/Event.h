#pragma once
// A native event after the backend has translated it. Positions are client coordinates of the
// window the event belongs to. Backends make events through the named constructors, which
// take every field that kind of event carries, so none can be left out.

#include "Types.h"

class TNativeWindow;

enum class TEventKind {
  MouseMove,
  MouseDown,  // Double set for the second press of a double click
  MouseUp,
  CancelMode,    // the system takes the mouse away (a modal box appears, the window loses it)
  CloseRequest,  // the window manager or the taskbar entry asks the window to close
  Expose,        // Area of the window must be painted again
  Key,           // a key went down; no control of the toolkit takes keys
  Activate,      // the window became active (an 8-bit display realises the palette then)
  Quit,          // the quit request posted by Terminate
  EndSession,    // the user logs off or the system shuts down
  Restore,       // the user restores the minimised program from its taskbar entry
  // assistive technology presses node Index of the window's published accessible tree
  AccessibleAction,
};

struct TEvent {
  TEventKind Kind = TEventKind::MouseMove;
  TNativeWindow* Window = nullptr;
  int X = 0;
  int Y = 0;
  TMouseButton Button = mbLeft;
  // A double click is said here only: Shift carries the modifier keys and the mouse buttons
  // held, never ssDouble, which the toolkit derives for the controls that want double clicks.
  bool Double = false;
  TShiftState Shift = 0;
  TRect Area;
  int KeyCode = 0;
  int Index = 0;

  // A move, press or release (`kind`) at `point` of `window`'s client area; `doubleClick`
  // marks the second press of a double click.
  static TEvent Mouse(TEventKind kind, TNativeWindow* window, TPoint point, TMouseButton button,
                      bool doubleClick, TShiftState shift) {
    TEvent event = OfWindow(kind, window);
    event.X = point.X;
    event.Y = point.Y;
    event.Button = button;
    event.Double = doubleClick;
    event.Shift = shift;
    return event;
  }
  static TEvent Move(TNativeWindow* window, TPoint point, TShiftState shift) {
    return Mouse(TEventKind::MouseMove, window, point, mbLeft, false, shift);
  }
  // `area` of `window` must be painted again.
  static TEvent Expose(TNativeWindow* window, const TRect& area) {
    TEvent event = OfWindow(TEventKind::Expose, window);
    event.Area = area;
    return event;
  }
  static TEvent Key(TNativeWindow* window, int keyCode, TShiftState shift) {
    TEvent event = OfWindow(TEventKind::Key, window);
    event.KeyCode = keyCode;
    event.Shift = shift;
    return event;
  }
  // Assistive technology asks for node `index` of `window`'s accessible tree to be pressed.
  static TEvent AccessibleAction(TNativeWindow* window, int index) {
    TEvent event = OfWindow(TEventKind::AccessibleAction, window);
    event.Index = index;
    return event;
  }
  // An event that names its window and carries nothing else: CancelMode, CloseRequest,
  // Activate, and Restore where a window stands for the taskbar entry.
  static TEvent OfWindow(TEventKind kind, TNativeWindow* window) {
    TEvent event = OfProgram(kind);
    event.Window = window;
    return event;
  }
  // An event of the program as a whole: Quit, EndSession, Restore, and a CloseRequest to the
  // taskbar presence.
  static TEvent OfProgram(TEventKind kind) {
    TEvent event;
    event.Kind = kind;
    return event;
  }
};
