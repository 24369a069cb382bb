#pragma once
// The two pointer shapes the toolkit asks for, each created when first asked for (loading one
// costs round trips to the X server before the first frame otherwise) and kept for the life of
// the video session. SDL shows one cursor for the whole program, so the current shape is
// tracked here.

#include "SdlHandles.h"
#include "Types.h"

class TSdlCursors {
 public:
  // The pointing hand for crHandPoint, the arrow for every other shape.
  void Select(TCursor cursor);

 private:
  SDL_Cursor* Shape(TCursor cursor);

  SdlCursorPtr arrow_;
  SdlCursorPtr hand_;
  bool arrowTried_ = false;
  bool handTried_ = false;
  SDL_Cursor* current_ = nullptr;
};
