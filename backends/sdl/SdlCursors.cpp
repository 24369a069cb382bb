#include "SdlCursors.h"

TSdlCursors::TSdlCursors()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

void TSdlCursors::Select(TCursor cursor) {
  SDL_Cursor* const wanted = cursor == crHandPoint ? hand_.get() : arrow_.get();
  // A driver without system cursors keeps its own pointer.
  if (wanted == nullptr || wanted == current_) return;
  SDL_SetCursor(wanted);
  current_ = wanted;
}
