#pragma once
// The two pointer shapes the toolkit asks for, created once for the life of the video session.
// SDL shows one cursor for the whole program, so the current shape is tracked here.

#include "SdlHandles.h"
#include "Types.h"

class TSdlCursors {
 public:
  TSdlCursors();
  // The pointing hand for crHandPoint, the arrow for every other shape.
  void Select(TCursor cursor);

 private:
  SdlCursorPtr arrow_;
  SdlCursorPtr hand_;
  SDL_Cursor* current_ = nullptr;
};
