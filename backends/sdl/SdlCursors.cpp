#include "SdlCursors.h"

void TSdlCursors::Select(TCursor cursor) {
  if (frameShown_)
    Apply(cursor);
  else
    waiting_ = cursor;
}

void TSdlCursors::FrameShown() {
  if (frameShown_) return;
  frameShown_ = true;
  if (waiting_) Apply(*waiting_);
  waiting_.reset();
}

void TSdlCursors::Apply(TCursor cursor) {
  SDL_Cursor* const wanted = Shape(cursor);
  // A driver without system cursors keeps its own pointer.
  if (wanted == nullptr || wanted == current_) return;
  SDL_SetCursor(wanted);
  current_ = wanted;
}

SDL_Cursor* TSdlCursors::Shape(TCursor cursor) {
  const bool hand = cursor == crHandPoint;
  SdlCursorPtr& shape = hand ? hand_ : arrow_;
  bool& tried = hand ? handTried_ : arrowTried_;
  // Tried once only: a driver that has no such cursor will not have it later either.
  if (!tried) {
    tried = true;
    shape.reset(SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW));
  }
  return shape.get();
}
