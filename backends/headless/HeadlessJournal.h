#pragma once
// What the headless backend records, kept in an object the test can hold on to after the
// application (and with it the backend) is gone.

#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Bitmap.h"
#include "Types.h"

struct THeadlessMessageBox {
  std::string Caption;
  std::string Text;
  TMessageBoxKind Kind = TMessageBoxKind::Error;
};

// One native window, from its creation on; the record outlives the window.
struct THeadlessWindowRecord {
  TWindowParams Params;
  bool Alive = true;
  bool Shown = false;
  TWindowState State = wsNormal;
  int ScaleFactor = 1;  // screen pixels across and down per pixel of the form
  TRect Bounds;         // on the screen, client area, in screen pixels
  TBitmap Screen;       // what Present has put on the screen, client-sized in screen pixels
  int PresentCount = 0;
  std::vector<TRect> Presented;           // each Present's area, in order
  std::vector<std::string> CaptureCalls;  // "set" / "release", in order
  bool HasCapture = false;
  std::vector<TCursor> Cursors;  // each SetCursor, in order
  std::vector<std::vector<TColor>> Palettes;
  std::vector<TAccessibleTree> AccessibleTrees;  // each tree the window was given, in order
};

struct THeadlessJournal {
  bool ApplicationWindowCreated = false;
  bool ApplicationIconFound = false;  // "MAINICON" was among the resources
  std::vector<std::string> Titles;    // the taskbar entry's text, each time it was set
  int MinimizeCalls = 0;
  bool Minimized = false;
  std::vector<std::string> ShellRequests;
  std::vector<THeadlessMessageBox> MessageBoxes;
  int WaitCalls = 0;  // idle steps that ended waiting
  // Scripted steps not yet played (the backend's own quit requests not counted). A run that
  // ends with steps left ended before its script: whatever those steps were to check, nothing
  // checked it.
  int StepsToPlay = 0;
  // In creation order; pointers stay valid for the journal's life.
  std::vector<std::unique_ptr<THeadlessWindowRecord>> Windows;
};
