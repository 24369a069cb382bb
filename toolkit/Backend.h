#pragma once
// The narrow interface between the toolkit and a platform. The toolkit never includes a
// platform header; each backend (headless, SDL2, Win32) implements these two classes and
// translates its native events into TEvent.

#include <memory>
#include <string>
#include <vector>

#include "Accessible.h"
#include "Event.h"
#include "FontEngine.h"
#include "Resources.h"
#include "SystemColors.h"
#include "Types.h"

class TBitmap;

// The primary monitor, where forms are centred and maximised.
struct TScreenInfo {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 24;  // bits per pixel times planes
  // Its top-left corner on the screen: always (0, 0) on Windows, anywhere on an X screen that
  // spans several monitors.
  int Left = 0;
  int Top = 0;
};

enum class TMessageBoxKind {
  Error,           // owned by the taskbar presence, for a fault inside the message loop
  TaskModalError,  // the last-chance box when a fault escapes the entry routine
};

// One top-level window of the program. Created hidden.
class TNativeWindow {
 public:
  virtual ~TNativeWindow() = default;
  // The client area's corner on the screen and its size in the form's pixels, which the window
  // shows ScaleFactor() times as large; a framed window puts its frame around it.
  virtual void SetBounds(const TRect& screenRect) = 0;
  // How many screen pixels each of the form's pixels takes across and down, decided by the
  // backend from the display's scale when the window is made (DisplayScale.h). The form, its
  // back buffer and every pointer position it receives stay in its own pixels.
  virtual int ScaleFactor() const { return 1; }
  virtual void Show(TWindowState state) = 0;
  virtual void Hide() = 0;
  // Puts `area` (client coordinates) of the back buffer on the screen.
  virtual void Present(const TBitmap& backBuffer, const TRect& area) = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  // An 8-bit display realises these colours while the window is active.
  virtual void SetPalette(const std::vector<TColor>& palette) = 0;
  // What the window's controls are to assistive technology, given again whenever it changes.
  // A backend that publishes it answers a press with TEvent::AccessibleAction; one that does
  // not ignores it.
  virtual void SetAccessibleTree(const TAccessibleTree& /*tree*/) {}
};

struct TWindowParams {
  std::string Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  bool Borderless = true;
  TColor Color = clBlack;
};

class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual TScreenInfo Screen() = 0;
  // The show command the program was started with; SW_SHOWDEFAULT when none was given.
  virtual int StartupShowCommand() = 0;
  // Full path of the running program's own file, as the system reports it.
  virtual std::string ExeName() = 0;
  // Whether `byte` starts a double-byte character in the system's code page.
  virtual bool IsLeadByte(unsigned char byte) = 0;
  // The characters that end a folder name in the system's paths, the usual separator first:
  // "\\:" on Windows, "/" on Linux.
  virtual std::string PathDelimiters() = 0;

  // The program's taskbar presence: carries the title and the icon named "MAINICON" from
  // `resources` (the system's default icon when there is none).
  virtual void CreateApplicationWindow(const std::string& title,
                                       const TResourceTable& resources) = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  virtual void MinimizeApplication() = 0;
  virtual std::unique_ptr<TNativeWindow> CreateWindow(const TWindowParams& params) = 0;

  // Takes the next event without waiting; false when the queue is empty.
  virtual bool PeekEvent(TEvent& event) = 0;
  // Blocks until an event is waiting. No polling, no timers.
  virtual void WaitEvent() = 0;
  // Queues the quit request; PeekEvent hands it out after what is already queued.
  virtual void PostQuit() = 0;
  // The program window the system has under the pointer, and the pointer in its client
  // coordinates; nullptr when the pointer is over no window of this program: over another
  // program's window or the desktop, whether or not a window of ours holds the capture.
  virtual TNativeWindow* WindowUnderPointer(TPoint& client) = 0;

  virtual void ShowMessage(const std::string& caption, const std::string& text,
                           TMessageBoxKind kind) = 0;
  // Opens a file the way the shell's "Open" verb does, without waiting; the result is ignored.
  // `path` is a full path in the system's own form: its folder separators (PathDelimiters'
  // first), the program's folder as ExeName reports it. It is passed on unchanged; whoever
  // builds it from stored Windows-style parts converts their backslashes (LaunchTarget).
  virtual void ShellOpen(const std::string& path) = 0;

  virtual std::unique_ptr<TFontEngine> CreateFontEngine() = 0;

  // The colour of the system's display element `index` (the Windows COLOR_ index, 8 for window
  // text) as $00BBGGRR: the user's scheme where the platform has one, else the classic one.
  virtual TColor SystemColor(int index) { return ClassicSystemColor(index); }
};
