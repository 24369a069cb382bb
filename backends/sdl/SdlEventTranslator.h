#pragma once
// SDL's events in the toolkit's terms. Events for no window of this program, and those the
// toolkit has no use for, translate to nothing.

#include <SDL.h>

#include "Event.h"

class TSdlSession;

class TSdlEventTranslator {
 public:
  explicit TSdlEventTranslator(TSdlSession& session) : session_(session) {}

  // False when `native` means nothing to the toolkit; `event` is then left as it was.
  bool Translate(const SDL_Event& native, TEvent& event);

 private:
  bool TranslateWindowEvent(const SDL_WindowEvent& native, TEvent& event) const;
  bool TranslateButton(const SDL_MouseButtonEvent& native, TEvent& event);
  bool TranslateRequest(const SDL_UserEvent& native, TEvent& event) const;
  TShiftState Shift() const;

  TSdlSession& session_;
  Uint32 heldButtons_ = 0;  // SDL_BUTTON masks, as of the last mouse event translated
};
