#include "X11PointerWindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// The child of the root that holds `window`: the window itself, or a window manager's frame.
// None when the window is not in the tree.
Window TopLevelOf(Display* display, Window window, Window& root) {
  for (Window current = window;;) {
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) return None;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == None) return current;
    current = parent;
  }
}

}  // namespace

bool TX11PointerWindow::IsTopmostAtPointer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11)
    return true;
  Display* display = info.info.x11.display;
  Window root = None;
  const Window top = TopLevelOf(display, info.info.x11.window, root);
  if (top == None) return false;
  Window pointerRoot = None;
  Window child = None;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned int buttons = 0;
  // False: the pointer is on another screen.
  if (XQueryPointer(display, root, &pointerRoot, &child, &rootX, &rootY, &x, &y, &buttons) == False)
    return false;
  return child == top;
}
