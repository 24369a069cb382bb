#include "SdlVideo.h"

#include <SDL.h>

#include <cstring>

#include "Exceptions.h"
#include "ScopedEnvironmentVariable.h"
#include "X11IndexedPresenter.h"

namespace {

bool IsInvisibleDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverRequested() {
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return requested != nullptr && *requested != '\0';
}

}  // namespace

TSdlVideo::TSdlVideo() {
  // Otherwise SDL draws the window surface through OpenGL, which costs about 150 ms before the
  // first frame and 90 MB; without it the surface is plain shared memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A close request reaches the window as such; SDL_QUIT then only stands for a signal.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A second press counts towards a double click only within 2 pixels of the first, the
  // Windows default (SDL allows 32); SDL's 500 ms are Windows' time already.
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
  // A click that activates the window is a click, as on Windows. SDL would drop a press that it
  // takes within 10 ms of the window gaining the focus: the click of a click-to-focus window
  // manager, or one made while the launcher was still painting its first frame.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A start menu waits for the user like any other window and does not keep the screen awake;
  // SDL, made for games, would hold the screensaver off for as long as it runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  {
    // SDL opens the X input method, and Xlib then parses the locale's whole Compose table,
    // about a third of SDL's start-up. Programs on this toolkit read no text, only the mouse
    // and key codes, so an empty table serves them; what they start later inherits the
    // environment as it was.
    const TScopedEnvironmentVariable noComposeTable("XCOMPOSEFILE", "/dev/null");
    // SDL reaches for the session's message bus at start for an input method and for the
    // screensaver, and without a session bus libdbus forks dbus-launch to start one. The
    // toolkit reads no text and leaves the screensaver alone; so SDL finds the bus switched
    // off, once and for good. What the launcher starts later sees the real bus.
    const TScopedEnvironmentVariable noMessageBus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw Exception(std::string("Keine grafische Anzeige erreichbar: ") + SDL_GetError());
  }
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !DriverRequested()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw Exception("Keine grafische Anzeige erreichbar: weder X11 noch Wayland antworten");
  }
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) > 0) {
    bitsPerPixel_ = SDL_BITSPERPIXEL(mode.format);
  } else if (Driver() == "x11") {
    // SDL has no pixel format for a colour-mapped 8-bit screen and reports none; X knows.
    const TX11IndexedPresenter::TScreen screen = TX11IndexedPresenter::QueryScreen();
    if (screen.Depth > 0) bitsPerPixel_ = screen.Depth;
    // SDL would pick a DirectColor visual there, whose colormap it fills with a gamma ramp;
    // on the default visual the window can hold a palette of its own.
    if (screen.DefaultVisual != 0)
      SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(screen.DefaultVisual).c_str());
  }
}

TSdlVideo::~TSdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string TSdlVideo::Driver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr ? driver : "";
}
