#include "SdlPrimaryMonitor.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>

#include <memory>

namespace {

struct LibraryCloser {
  void operator()(void* library) const { dlclose(library); }
};

// RandR's calls, from the library SDL has loaded for itself: where SDL links it, it is among the
// program's libraries already; where SDL opens it on its own, it is opened once more here.
// Linked into the program, the library and the two it needs would join every symbol lookup of
// the start-up's relocations, 0.3 million instructions.
class TRandr {
 public:
  TRandr() {
    bound_ = Bind(RTLD_DEFAULT);
    if (bound_) return;
    library_.reset(dlopen("libXrandr.so.2", RTLD_LAZY | RTLD_LOCAL));
    bound_ = library_ && Bind(library_.get());
  }

  // The active monitors of the display's default screen, empty when RandR cannot list them.
  std::vector<TSdlPrimaryMonitor::TMonitor> Monitors(Display* display) const {
    std::vector<TSdlPrimaryMonitor::TMonitor> result;
    if (!bound_) return result;
    // Both answers are kept from SDL's own start-up on this connection. A server before RandR
    // 1.5 would answer the request with an error, which Xlib's handler turns into an exit.
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!queryExtension_(display, &eventBase, &errorBase) ||
        !queryVersion_(display, &major, &minor) || major < 1 || (major == 1 && minor < 5))
      return result;
    int count = 0;
    XRRMonitorInfo* monitors = getMonitors_(display, DefaultRootWindow(display), True, &count);
    if (monitors == nullptr) return result;
    for (int i = 0; i < count; ++i)
      result.push_back({{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height},
                        monitors[i].primary != 0});
    freeMonitors_(monitors);
    return result;
  }

 private:
  template <typename Function>
  static bool Bind(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
  }
  bool Bind(void* library) {
    return Bind(library, queryExtension_, "XRRQueryExtension") &&
           Bind(library, queryVersion_, "XRRQueryVersion") &&
           Bind(library, getMonitors_, "XRRGetMonitors") &&
           Bind(library, freeMonitors_, "XRRFreeMonitors");
  }

  std::unique_ptr<void, LibraryCloser> library_;
  bool bound_ = false;
  Bool (*queryExtension_)(Display*, int*, int*) = nullptr;
  Status (*queryVersion_)(Display*, int*, int*) = nullptr;
  XRRMonitorInfo* (*getMonitors_)(Display*, Window, Bool, int*) = nullptr;
  void (*freeMonitors_)(XRRMonitorInfo*) = nullptr;
};

// The monitors RandR lists for the window's X screen; empty elsewhere.
std::vector<TSdlPrimaryMonitor::TMonitor> X11Monitors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  return TRandr().Monitors(info.info.x11.display);
}

}  // namespace

SDL_Rect TSdlPrimaryMonitor::Find(SDL_Window* window) {
  if (window != nullptr) {
    if (const std::optional<SDL_Rect> bounds = Choose(X11Monitors(window))) return *bounds;
  }
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = SDL_Rect{};
  return bounds;
}

std::optional<SDL_Rect> TSdlPrimaryMonitor::Choose(const std::vector<TMonitor>& monitors) {
  std::optional<SDL_Rect> first;
  for (const TMonitor& monitor : monitors) {
    if (monitor.Bounds.w <= 0 || monitor.Bounds.h <= 0) continue;
    if (monitor.Primary) return monitor.Bounds;
    if (!first) first = monitor.Bounds;
  }
  return first;
}
