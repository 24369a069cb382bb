#pragma once
// Where the primary monitor lies on the screen, which forms are centred on. On X the monitors
// come from RandR's monitor list, which also knows monitors that share one output (a wide
// screen split in two) and which of them is primary; SDL lists outputs and would report such a
// screen as one display, so a window centred on it lands across the seam. Elsewhere (Wayland,
// where the compositor places windows anyway), and on an X server without that list, it is
// SDL's first display.

#include <SDL.h>

#include <optional>
#include <vector>

class TSdlPrimaryMonitor {
 public:
  struct TMonitor {
    SDL_Rect Bounds;
    bool Primary;
  };

  // `window` is a window of the program: RandR is asked over its X connection, SDL's own, whose
  // extension data SDL has fetched already, so the lookup costs one round trip. Without a
  // window, SDL's first display.
  static SDL_Rect Find(SDL_Window* window);

  // The monitor marked primary, else the first one listed; none when no monitor has an area.
  static std::optional<SDL_Rect> Choose(const std::vector<TMonitor>& monitors);
};
