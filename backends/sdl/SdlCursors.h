#pragma once
// The two pointer shapes the toolkit asks for, each created when first asked for (loading one
// costs round trips to the X server and reads the cursor theme) and kept for the life of the
// video session. SDL shows one cursor for the whole program, so the current shape is tracked
// here. Until the first frame is on the screen a shape asked for is only remembered: the
// pointer over a window that shows no picture yet has nothing to point at, and the first frame
// should not wait for the theme.

#include <optional>

#include "SdlHandles.h"
#include "Types.h"

class TSdlCursors {
 public:
  // The pointing hand for crHandPoint, the arrow for every other shape.
  void Select(TCursor cursor);
  // A window has put a frame on the screen: the shape asked for before goes up now.
  void FrameShown();

 private:
  void Apply(TCursor cursor);
  SDL_Cursor* Shape(TCursor cursor);

  SdlCursorPtr arrow_;
  SdlCursorPtr hand_;
  bool arrowTried_ = false;
  bool handTried_ = false;
  SDL_Cursor* current_ = nullptr;
  bool frameShown_ = false;
  std::optional<TCursor> waiting_;
};
