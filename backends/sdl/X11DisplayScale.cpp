#include "X11DisplayScale.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kDefaultDpi = 96;

struct XrmDatabaseDeleter {
  void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};

}  // namespace

int TX11DisplayScale::Dpi(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11)
    return kDefaultDpi;
  // Read by Xlib when the connection opened: no round trip to the server.
  return DpiFromResources(XResourceManagerString(info.info.x11.display));
}

int TX11DisplayScale::DpiFromResources(const char* resources) {
  if (resources == nullptr) return kDefaultDpi;
  XrmInitialize();
  const std::unique_ptr<_XrmHashBucketRec, XrmDatabaseDeleter> database(
      XrmGetStringDatabase(resources));
  if (!database) return kDefaultDpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) == False ||
      value.addr == nullptr)
    return kDefaultDpi;
  // Desktops write it as a decimal number, fractions included ("144", "120.5").
  const std::string text(value.addr, strnlen(value.addr, value.size));
  char* end = nullptr;
  const double dpi = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(dpi) || dpi <= 0 || dpi > 10000) return kDefaultDpi;
  return static_cast<int>(std::lround(dpi));
}
