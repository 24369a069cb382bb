#pragma once
// SDL's video subsystem for the life of the backend and its windows, on a real display only.

#include <string>

#include "Exceptions.h"
#include "X11ErrorFilter.h"

class TSdlVideo {
 public:
  // Throws Exception when no display can be opened. SDL would fall back to its offscreen
  // driver then, which shows nothing; that driver is taken only when asked for by name.
  TSdlVideo();
  ~TSdlVideo();
  TSdlVideo(const TSdlVideo&) = delete;
  TSdlVideo& operator=(const TSdlVideo&) = delete;

  // The fault for a display that takes the program's windows but shows none of them, with the
  // same words as a display that cannot be reached.
  static Exception Unreachable(const std::string& reason);

  // Bits per pixel of the primary display as found at start.
  int BitsPerPixel() const { return bitsPerPixel_; }
  std::string Driver() const;

 private:
  // Installed before SDL opens the display, so SDL keeps it as the handler to chain to and
  // puts it back when it shuts down, before it closes its connections.
  TX11ErrorFilter x11Errors_;
  int bitsPerPixel_ = 24;
};
