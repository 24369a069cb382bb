#pragma once
// Puts the back buffer on an X window of an 8-bit screen, which SDL's window surface cannot
// serve (SDL knows no pixel format for a colour-mapped screen). The window's colours follow a
// Windows palette: the 20 colours every palette reserves, at its first ten and last ten
// entries, and between them up to 236 colours the toolkit hands over (the quantised picture's).
// On a screen whose colormaps are writable the window gets a colormap of its own holding
// exactly those colours, which is installed while the window is shown (a window manager
// installs it whenever the window has the focus, as Windows realises a palette in the
// foreground). On a fixed colour screen the nearest colours the screen has are allocated.
// Each pixel takes the nearest of the window's colours, so the picture shows exactly.

#include <SDL.h>

#include <memory>
#include <vector>

#include "Types.h"

class TBitmap;

class TX11IndexedPresenter {
 public:
  // nullptr unless `window` is an X11 window of depth 8.
  static std::unique_ptr<TX11IndexedPresenter> Create(SDL_Window* window);

  struct TScreen {
    int Depth = 0;  // 0 when the display cannot be asked
    unsigned long DefaultVisual = 0;
  };
  // The default screen of the X display SDL uses.
  static TScreen QueryScreen();

  class TImpl;
  explicit TX11IndexedPresenter(std::unique_ptr<TImpl> impl);
  ~TX11IndexedPresenter();
  TX11IndexedPresenter(const TX11IndexedPresenter&) = delete;
  TX11IndexedPresenter& operator=(const TX11IndexedPresenter&) = delete;

  // The window's background, shown wherever nothing has been presented yet.
  void Fill(TColor color);
  void Present(const TBitmap& backBuffer, const TRect& area);
  // Replaces the colours of the previous palette (236 at most are kept); the reserved ones stay.
  void SetPalette(const std::vector<TColor>& palette);
  // Makes the window's colours the screen's, where the window has colours of its own.
  void Realise();

 private:
  std::unique_ptr<TImpl> impl_;
};
