#pragma once
// The scale an X desktop is set to: `Xft.dpi` in the server's resource database, where the
// desktop's settings (and xrdb) put it for every toolkit. SDL itself does not read it.

#include <SDL.h>

class TX11DisplayScale {
 public:
  // The dots per inch `window`'s X display asks for; 96 where the resource is not set, not a
  // number, or the display is not an X server (Wayland scales for its clients itself).
  static int Dpi(SDL_Window* window);
  // The same from the text of a resource database, as XResourceManagerString gives it.
  static int DpiFromResources(const char* resources);
};
