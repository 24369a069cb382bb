#pragma once
// What the running Windows offers that not every Windows the medium serves has. Looked up at
// run time rather than imported: Windows 95's loader refuses a program with an import it lacks
// before a line of it runs, and the first DirectX link on the medium is for Windows 95.

#include "Win32Api.h"

struct TWin32Features {
  using TrackMouseEventProc = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);

  // USER32's TrackMouseEvent (Windows 98 and NT 4.0 on); nullptr where it is missing, and the
  // windows then watch the pointer's leaving with a timer of their own.
  TrackMouseEventProc TrackMouseEvent = nullptr;
  // The system's pointing hand, IDC_HAND (Windows 98 and 2000 on), which follows the user's
  // pointer scheme; nullptr where it is missing, and the program's own "HANDPOINT" is shown.
  HCURSOR HandCursor = nullptr;

  // What this Windows has.
  static TWin32Features OfSystem();
};
