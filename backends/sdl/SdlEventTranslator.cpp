#include "SdlEventTranslator.h"

#include "SdlSession.h"
#include "SdlWindow.h"

namespace {

bool ToMouseButton(Uint8 button, TMouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      out = mbLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      out = mbRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = mbMiddle;
      return true;
    default:
      return false;  // the side buttons mean nothing to the toolkit
  }
}

}  // namespace

bool TSdlEventTranslator::Translate(const SDL_Event& native, TEvent& event) {
  if (native.type == session_.EventType()) return TranslateRequest(native.user, event);
  switch (native.type) {
    case SDL_MOUSEMOTION: {
      TSdlWindow* window = session_.Windows().Find(native.motion.windowID);
      if (window == nullptr) return false;
      heldButtons_ = native.motion.state;
      event = TEvent{};
      event.Kind = TEventKind::MouseMove;
      event.Window = window;
      event.X = native.motion.x;
      event.Y = native.motion.y;
      event.Shift = Shift();
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return TranslateButton(native.button, event);
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(native.window, event);
    case SDL_KEYDOWN: {
      TSdlWindow* window = session_.Windows().Find(native.key.windowID);
      if (window == nullptr) return false;
      event = TEvent{};
      event.Kind = TEventKind::Key;
      event.Window = window;
      event.KeyCode = native.key.keysym.sym;
      event.Shift = Shift();
      return true;
    }
    case SDL_QUIT:
      // With SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE off, SDL_QUIT comes from SIGTERM or SIGINT: the
      // session ends or someone stops the program, which ends the loop without asking the window.
      event = TEvent{};
      event.Kind = TEventKind::EndSession;
      return true;
    default:
      return false;
  }
}

bool TSdlEventTranslator::TranslateButton(const SDL_MouseButtonEvent& native, TEvent& event) {
  TSdlWindow* window = session_.Windows().Find(native.windowID);
  TMouseButton button = mbLeft;
  if (window == nullptr || !ToMouseButton(native.button, button)) return false;
  const bool down = native.type == SDL_MOUSEBUTTONDOWN;
  if (down)
    heldButtons_ |= SDL_BUTTON(native.button);
  else
    heldButtons_ &= ~SDL_BUTTON(native.button);
  event = TEvent{};
  event.Kind = down ? TEventKind::MouseDown : TEventKind::MouseUp;
  event.Window = window;
  event.X = native.x;
  event.Y = native.y;
  event.Button = button;
  // SDL counts on past two (a triple click reports 3); like Windows, the third press starts a
  // new pair, so every even count is the second press of a double click.
  event.Double = down && native.clicks >= 2 && native.clicks % 2 == 0;
  event.Shift = Shift() | (event.Double ? ssDouble : 0u);
  return true;
}

bool TSdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& native, TEvent& event) const {
  TSdlWindow* window = session_.Windows().Find(native.windowID);
  if (window == nullptr) return false;
  TEvent out;
  out.Window = window;
  switch (native.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL does not say which part was uncovered; the whole client area is painted again.
      out.Kind = TEventKind::Expose;
      out.Area = window->ClientRect();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.Kind = TEventKind::CloseRequest;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.Kind = TEventKind::Activate;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // The window is the taskbar entry: restoring it restores the program. The application
      // ignores this when it is not minimised (a maximised window coming back, say).
      out.Kind = TEventKind::Restore;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Another window took the input away in the middle of a press.
      if (session_.Windows().CaptureHolder() != window) return false;
      out.Kind = TEventKind::CancelMode;
      break;
    default:
      // Enter and leave are read back by WindowUnderPointer at the next idle step.
      return false;
  }
  event = out;
  return true;
}

bool TSdlEventTranslator::TranslateRequest(const SDL_UserEvent& native, TEvent& event) const {
  TEvent out;
  switch (static_cast<TSdlSession::Request>(native.code)) {
    case TSdlSession::Request::Quit:
      out.Kind = TEventKind::Quit;
      break;
    case TSdlSession::Request::CancelMode:
      out.Kind = TEventKind::CancelMode;
      out.Window = session_.Windows().Find(native.windowID);
      if (out.Window == nullptr) return false;
      break;
    default:
      return false;
  }
  event = out;
  return true;
}

TShiftState TSdlEventTranslator::Shift() const {
  const SDL_Keymod mods = SDL_GetModState();
  TShiftState shift = 0;
  if (mods & KMOD_SHIFT) shift |= ssShift;
  if (mods & KMOD_CTRL) shift |= ssCtrl;
  if (mods & KMOD_ALT) shift |= ssAlt;
  if (heldButtons_ & SDL_BUTTON_LMASK) shift |= ssLeft;
  if (heldButtons_ & SDL_BUTTON_RMASK) shift |= ssRight;
  if (heldButtons_ & SDL_BUTTON_MMASK) shift |= ssMiddle;
  return shift;
}
