#include "SdlSession.h"

#include "Exceptions.h"

TSdlSession::TSdlSession() : eventType_(SDL_RegisterEvents(1)) {
  if (eventType_ == static_cast<Uint32>(-1)) throw Exception("SDL: keine Ereignisnummer mehr frei");
}

bool TSdlSession::Post(Request request, Uint32 windowId) const {
  SDL_Event event{};
  event.type = eventType_;
  event.user.windowID = windowId;
  event.user.code = static_cast<Sint32>(request);
  return SDL_PushEvent(&event) == 1;
}
