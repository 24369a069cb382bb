#pragma once
// What the Win32 backend and its windows share: the queue of translated events, the window
// classes, the taskbar window and the list of the program's windows.
//
// Window procedures run inside PeekMessage, DispatchMessage and the modal loops of message
// boxes; they only queue events here, and the toolkit takes them from the queue in its own
// loop, so no handler of the program ever runs inside a window procedure.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Event.h"
#include "Win32AccessibleRuntime.h"
#include "Win32Api.h"
#include "Win32AppWindow.h"
#include "Win32Features.h"
#include "Win32WindowClass.h"

class TWin32Window;

class TWin32Session {
 public:
  TWin32Session(HINSTANCE instance, const TWin32Features& features);
  ~TWin32Session();
  TWin32Session(const TWin32Session&) = delete;
  TWin32Session& operator=(const TWin32Session&) = delete;

  HINSTANCE Instance() const { return instance_; }
  // The icon named "MAINICON" among the program's resources, else the system's default.
  HICON Icon() const { return icon_; }
  const TWin32Features& Features() const { return features_; }
  // The pointing hand: the system's where it has one, else the program's own "HANDPOINT",
  // else the arrow.
  HCURSOR HandCursor() const { return handCursor_; }
  HCURSOR ArrowCursor() const { return arrowCursor_; }

  void Push(const TEvent& event) { events_.push_back(event); }
  bool Pop(TEvent& event);
  bool HasEvents() const { return !events_.empty(); }
  // Drops the queued events of a window that is going away.
  void Forget(const TNativeWindow* window);

  // The taskbar window; created on first use with an empty title.
  TWin32AppWindow& AppWindow();
  void CreateAppWindow(const std::string& title);
  // Registered on first use.
  const TWin32WindowClass& WindowClass();

  void Add(TWin32Window* window);
  void Remove(TWin32Window* window);
  // The program window behind `handle`; nullptr for any other window.
  TWin32Window* Find(HWND handle) const;
  const std::vector<TWin32Window*>& Windows() const { return windows_; }
  // The taskbar entry shows while some window of the program is visible, or while the program
  // is minimised; the windows report each change here.
  void VisibilityChanged();
  // The system's accessibility runtime, loaded at the first request of a client; nullptr where
  // the system has none.
  const TWin32AccessibleRuntime* Accessibility();

 private:
  HINSTANCE instance_;
  HICON icon_;
  TWin32Features features_;
  HCURSOR arrowCursor_;
  HCURSOR handCursor_;
  std::deque<TEvent> events_;
  std::unique_ptr<TWin32WindowClass> appClass_;
  std::unique_ptr<TWin32WindowClass> windowClass_;
  std::unique_ptr<TWin32AppWindow> appWindow_;
  std::vector<TWin32Window*> windows_;
  std::unique_ptr<TWin32AccessibleRuntime> accessibility_;
  bool accessibilityLoaded_ = false;
};
