// e2e_other_window X Y WIDTH HEIGHT: another program's window for the end-to-end tests, grey,
// WIDTH x HEIGHT at (X, Y) of the screen and on top of the windows there (Xvfb runs without a
// window manager, so nothing moves or frames it). Prints "shown" once the server has mapped it,
// then stays until it is killed.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

bool Number(const char* text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < -32768 || parsed > 32767) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  if (argc != 5 || !Number(argv[1], x) || !Number(argv[2], y) || !Number(argv[3], width) ||
      !Number(argv[4], height) || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  Display* d = display.get();
  const int screen = DefaultScreen(d);
  const Window window =
      XCreateSimpleWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, 0, 0x808080);
  XSelectInput(d, window, StructureNotifyMask);
  XMapRaised(d, window);
  for (;;) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == MapNotify) break;
  }
  std::printf("shown\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(d, &event);
  }
}
