#include "SdlVideo.h"

#include <SDL.h>

#include <clocale>
#include <optional>
#include <string>

#include "Exceptions.h"
#include "ScopedEnvironmentVariable.h"
#include "X11IndexedPresenter.h"

namespace {

// Drivers that show nothing on any screen; taken only when asked for by name.
bool IsInvisibleDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// The driver the user named in SDL_VIDEODRIVER, empty when none.
std::string RequestedDriver() {
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return requested != nullptr ? requested : "";
}

// SDL's video on `driver`, with what the launcher asks of each; false when it does not start.
bool StartVideo(const std::string& driver) {
  // Has no effect when the user named a driver: that choice stays.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
  // SDL opens the X input method, and Xlib then parses the locale's whole Compose table, about a
  // third of SDL's start-up. Programs on this toolkit read no text, only the mouse and key
  // codes, so an empty table serves them; what they start later inherits the environment as it
  // was. Only for X: xkbcommon, which reads the same variable on Wayland, rejects an empty file
  // with an error on stderr.
  std::optional<TScopedEnvironmentVariable> noComposeTable;
  if (driver == "x11") noComposeTable.emplace("XCOMPOSEFILE", "/dev/null");
  // SDL reaches for the session's message bus at start for an input method and for the
  // screensaver, and without a session bus libdbus forks dbus-launch to start one. The toolkit
  // reads no text and leaves the screensaver alone; so SDL finds the bus switched off, once and
  // for good. What the launcher starts later sees the real bus.
  const TScopedEnvironmentVariable noMessageBus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  // SDL takes the locale from the environment while it opens the X input method. The toolkit
  // reads no text, so the C locale serves, and Xlib loads none of the user's locale's input
  // data for it. The process's locale and environment are the user's again before anything
  // else runs, so what the launcher starts inherits them unchanged.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  bool started = false;
  {
    const TScopedEnvironmentVariable cLocale("LC_ALL", "C");
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  std::setlocale(LC_ALL, locale.c_str());
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return started;
}

}  // namespace

TSdlVideo::TSdlVideo() {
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
  // SDL's drivers in SDL's own order (X11 before Wayland, so a desktop that offers both gets
  // X11), each started on its own; the user's SDL_VIDEODRIVER alone when set.
  const std::string requested = RequestedDriver();
  bool started = false;
  if (!requested.empty()) {
    started = StartVideo(requested);
  } else {
    for (int i = 0; i < SDL_GetNumVideoDrivers() && !started; ++i) {
      const std::string driver = SDL_GetVideoDriver(i);
      if (!IsInvisibleDriver(driver)) started = StartVideo(driver);
    }
  }
  if (!started) {
    throw Unreachable(!requested.empty() ? SDL_GetError() : "weder X11 noch Wayland antworten");
  }
  if (Driver() != "wayland") {
    // Otherwise SDL draws the window surface through OpenGL, which costs about 150 ms before
    // the first frame and 90 MB; without it the surface is plain shared memory. SDL's Wayland
    // driver has no such surface: there every window is an EGL surface, and SDL's texture
    // through it is the only way to put pixels in a window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

Exception TSdlVideo::Unreachable(const std::string& reason) {
  return Exception("Keine grafische Anzeige erreichbar: " + reason);
}

std::string TSdlVideo::Driver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr ? driver : "";
}
