// The shared table of mouse actions, played as SDL's events on its offscreen driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "MouseConformance.h"
#include "SdlBackend.h"
#include "SdlWindow.h"

namespace {

Uint8 SdlButton(TMouseButton button) {
  return button == mbRight    ? SDL_BUTTON_RIGHT
         : button == mbMiddle ? SDL_BUTTON_MIDDLE
                              : SDL_BUTTON_LEFT;
}

SDL_Keymod SdlKeys(TShiftState keys) {
  int mods = KMOD_NONE;
  if (keys & ssShift) mods |= KMOD_LSHIFT;
  if (keys & ssCtrl) mods |= KMOD_RCTRL;
  if (keys & ssAlt) mods |= KMOD_LALT;
  return static_cast<SDL_Keymod>(mods);
}

TEST(SdlMouseConformance, SdlEventsMakeTheTablesEventsAndCalls) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    TSdlBackend backend([] { return std::unique_ptr<TFontEngine>(); });
    std::unique_ptr<TNativeWindow> windows[2];
    for (auto& window : windows) {
      TWindowParams params;
      params.ClientWidth = kConformanceWindowWidth;
      params.ClientHeight = kConformanceWindowHeight;
      window = backend.CreateWindow(params);
    }
    const TNativeWindow* const names[2] = {windows[0].get(), windows[1].get()};
    Uint32 held = 0;
    Uint8 clicks = 1;
    ExpectMouseConformance(names, [&](const TUserAction& action, TEvent& event) {
      const Uint32 id = static_cast<TSdlWindow*>(windows[action.Window].get())->Id();
      SDL_Event native{};
      if (action.Step == TUserStep::Move) {
        native.type = SDL_MOUSEMOTION;
        native.motion.windowID = id;
        native.motion.x = action.Point.X;
        native.motion.y = action.Point.Y;
        native.motion.state = held;
      } else {
        const bool down = action.Step != TUserStep::Release;
        const Uint8 button = SdlButton(action.Button);
        // SDL counts the presses of a run and repeats the count on their releases.
        if (down) clicks = action.Step == TUserStep::DoublePress ? 2 : 1;
        held = down ? held | SDL_BUTTON(button) : held & ~SDL_BUTTON(button);
        native.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        native.button.windowID = id;
        native.button.button = button;
        native.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        native.button.clicks = clicks;
        native.button.x = action.Point.X;
        native.button.y = action.Point.Y;
      }
      EXPECT_EQ(SDL_PushEvent(&native), 1) << SDL_GetError();
      // The modifiers are read as the toolkit takes the event.
      SDL_SetModState(SdlKeys(action.Keys));
      // A poll stops at the marker SDL queued during the poll before, so it may take two.
      bool made = backend.PeekEvent(event);
      if (!made) made = backend.PeekEvent(event);
      SDL_SetModState(KMOD_NONE);
      return made;
    });
  }
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
