// The floor for the launcher's start-up: the least a program can do to show the same frame.
// It opens the same borderless window, centred, through SDL with the same surface hint as the
// launcher, decodes the same JPEG once with libjpeg's defaults, presents it, and then only
// waits for events (presenting again when the server asks for it) until it is told to quit.
//
//   floor_viewer PICTURE.jpg

#include <SDL.h>

#include "FloorPicture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct WindowDestroy {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

void Present(SDL_Window* window, SDL_Surface* picture) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (target == nullptr) return;
  SDL_BlitSurface(picture, nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window);
}

int Run(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // What the launcher's SDL backend gives SDL's start on X, so that the two compare like with
  // like: an empty Compose table, no session bus (no dbus-launch fork) and the C locale.
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  setenv("LC_ALL", "C", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor_viewer: %s\n", SDL_GetError());
    return 1;
  }
  TFloorPicture frame;
  if (!DecodeFloorPicture(data.data(), static_cast<unsigned long>(data.size()), JCS_RGB, 1,
                          frame)) {
    std::fprintf(stderr, "floor_viewer: %s is no JPEG picture\n", path);
    return 1;
  }
  const std::unique_ptr<SDL_Window, WindowDestroy> window(
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame.width,
                       frame.height, SDL_WINDOW_BORDERLESS));
  const std::unique_ptr<SDL_Surface, SurfaceFree> picture(SDL_CreateRGBSurfaceWithFormatFrom(
      frame.pixels.data(), frame.width, frame.height, 24, frame.stride, SDL_PIXELFORMAT_RGB24));
  if (!window || !picture) {
    std::fprintf(stderr, "floor_viewer: %s\n", SDL_GetError());
    return 1;
  }
  Present(window.get(), picture.get());
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      Present(window.get(), picture.get());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor_viewer PICTURE.jpg\n");
    return 1;
  }
  const int result = Run(argv[1]);
  SDL_Quit();
  return result;
}
