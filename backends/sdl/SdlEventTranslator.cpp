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
      event = TEvent::Move(window, {native.motion.x, native.motion.y}, Shift());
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
      event = TEvent::Key(window, native.key.keysym.sym, Shift());
      return true;
    }
    case SDL_QUIT:
      // With SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE off, SDL_QUIT comes from SIGTERM or SIGINT: the
      // session ends or someone stops the program, which ends the loop without asking the window.
      event = TEvent::OfProgram(TEventKind::EndSession);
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
  // SDL counts on past two (a triple click reports 3); like Windows, the third press starts a
  // new pair, so every even count is the second press of a double click.
  const bool doubleClick = down && native.clicks >= 2 && native.clicks % 2 == 0;
  event = TEvent::Mouse(down ? TEventKind::MouseDown : TEventKind::MouseUp, window,
                        {native.x, native.y}, button, doubleClick, Shift());
  return true;
}

bool TSdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& native, TEvent& event) const {
  TSdlWindow* window = session_.Windows().Find(native.windowID);
  if (window == nullptr) return false;
  switch (native.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL does not say which part was uncovered; the whole client area is painted again.
      event = TEvent::Expose(window, window->ClientRect());
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      event = TEvent::OfWindow(TEventKind::CloseRequest, window);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      event = TEvent::OfWindow(TEventKind::Activate, window);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      // The window is the taskbar entry: restoring it restores the program. The application
      // ignores this when it is not minimised (a maximised window coming back, say).
      event = TEvent::OfWindow(TEventKind::Restore, window);
      return true;
    case SDL_WINDOWEVENT_MOVED:
      // Screen readers are told where the controls are now; the toolkit has no use for it.
      window->PublishAccessibleTree();
      return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Another window took the input away in the middle of a press.
      if (session_.Windows().CaptureHolder() != window) return false;
      event = TEvent::OfWindow(TEventKind::CancelMode, window);
      return true;
    default:
      // Enter and leave are read back by WindowUnderPointer at the next idle step.
      return false;
  }
}

bool TSdlEventTranslator::TranslateRequest(const SDL_UserEvent& native, TEvent& event) const {
  switch (static_cast<TSdlSession::Request>(native.code)) {
    case TSdlSession::Request::Quit:
      event = TEvent::OfProgram(TEventKind::Quit);
      return true;
    case TSdlSession::Request::CancelMode: {
      TSdlWindow* window = session_.Windows().Find(native.windowID);
      if (window == nullptr) return false;
      event = TEvent::OfWindow(TEventKind::CancelMode, window);
      return true;
    }
    case TSdlSession::Request::AccessibleAction: {
      TSdlWindow* window = session_.Windows().Find(native.windowID);
      if (window == nullptr) return false;
      event = TEvent::AccessibleAction(window,
                                       static_cast<int>(reinterpret_cast<intptr_t>(native.data1)));
      return true;
    }
    default:
      return false;
  }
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
