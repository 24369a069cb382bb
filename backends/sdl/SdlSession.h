#pragma once
// What the backend and its windows share: the video subsystem, the cursors, the window list,
// the program icon and the backend's own event type. Windows keep the session alive, so SDL
// stays up until the last of them is gone, whatever order their owners die in.

#include <SDL.h>

#include <string>

#include "SdlAccessibility.h"
#include "SdlCursors.h"
#include "SdlIcon.h"
#include "SdlVideo.h"
#include "SdlWindowList.h"

class TSdlSession {
 public:
  // The backend's own events, queued behind what SDL already holds.
  enum class Request : Sint32 { Quit = 1, CancelMode = 2, AccessibleAction = 3 };

  TSdlSession();
  TSdlSession(const TSdlSession&) = delete;
  TSdlSession& operator=(const TSdlSession&) = delete;

  const TSdlVideo& Video() const { return video_; }
  TSdlCursors& Cursors() { return cursors_; }
  TSdlWindowList& Windows() { return windows_; }
  const TSdlWindowList& Windows() const { return windows_; }

  const TSdlIcon& Icon() const { return icon_; }
  void SetIcon(TSdlIcon icon) { icon_ = std::move(icon); }
  const std::string& ApplicationTitle() const { return applicationTitle_; }
  void SetApplicationTitle(std::string title) { applicationTitle_ = std::move(title); }

  // Set once a window could not be shown at all. Reports then go to stderr: a box would need
  // the display that just failed, and could keep the program waiting for an OK nobody sees.
  void SetDisplayFailed() { displayFailed_ = true; }
  bool DisplayFailed() const { return displayFailed_; }

  TSdlAccessibility& Accessibility() { return accessibility_; }

  Uint32 EventType() const { return eventType_; }
  // False when SDL's queue is full.
  bool Post(Request request, Uint32 windowId = 0) const;

 private:
  TSdlVideo video_;  // first member: torn down last
  TSdlCursors cursors_;
  TSdlWindowList windows_;
  TSdlIcon icon_{nullptr, 0};
  std::string applicationTitle_;
  Uint32 eventType_;
  bool displayFailed_ = false;
  // Last member: its thread, which posts to SDL's queue, ends before SDL does.
  TSdlAccessibility accessibility_{eventType_, static_cast<Sint32>(Request::AccessibleAction)};
};
