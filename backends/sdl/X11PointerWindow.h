#pragma once
// Which top-level window the X server has under the pointer. SDL only tells whether the
// pointer is over one of its windows by the events it got, and during a capture it keeps the
// capturing window as the pointer's window wherever the pointer goes; the server knows which
// window is on top at the pointer, another program's included.

#include <SDL.h>

class TX11PointerWindow {
 public:
  // Whether `window`, or the window manager's frame around it, is the topmost top-level window
  // under the pointer. True where the display is not an X server: there, SDL's own view is all
  // a program learns of other programs' windows.
  static bool IsTopmostAtPointer(SDL_Window* window);
};
