#pragma once
// The program's open windows by SDL window id, and the one that holds the mouse capture.

#include <SDL.h>

#include <vector>

class TSdlWindow;

class TSdlWindowList {
 public:
  void Add(TSdlWindow& window);
  // Also drops the capture when `window` held it.
  void Remove(const TSdlWindow& window);

  // nullptr for an id of no window of this program.
  TSdlWindow* Find(Uint32 id) const;
  TSdlWindow* Find(const SDL_Window* handle) const;
  // The first window created: on Linux it stands for the program on the taskbar.
  TSdlWindow* Main() const { return windows_.empty() ? nullptr : windows_.front(); }
  const std::vector<TSdlWindow*>& All() const { return windows_; }

  TSdlWindow* CaptureHolder() const { return captureHolder_; }
  void SetCaptureHolder(TSdlWindow* window) { captureHolder_ = window; }

 private:
  std::vector<TSdlWindow*> windows_;
  TSdlWindow* captureHolder_ = nullptr;
};
