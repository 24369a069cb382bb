// e2e_cursor_image: prints the pointer shape the X server shows now, as
// "WIDTHxHEIGHT+XHOT+YHOT CHECKSUM", so a test can tell shapes apart without knowing how the
// cursor theme draws them.

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageFree {
  void operator()(XFixesCursorImage* image) const { XFree(image); }
};

}  // namespace

int main() {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  int eventBase = 0;
  int errorBase = 0;
  if (!XFixesQueryExtension(display.get(), &eventBase, &errorBase)) {
    std::fprintf(stderr, "the display has no XFIXES\n");
    return 1;
  }
  const std::unique_ptr<XFixesCursorImage, ImageFree> image(XFixesGetCursorImage(display.get()));
  if (!image) {
    std::fprintf(stderr, "no cursor image\n");
    return 1;
  }
  // FNV-1a over the ARGB pixels; XFixes hands them out as longs of 32 significant bits.
  std::uint32_t hash = 2166136261u;
  const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
  for (std::size_t i = 0; i < count; ++i) {
    hash ^= static_cast<std::uint32_t>(image->pixels[i]);
    hash *= 16777619u;
  }
  std::printf("%ux%u+%u+%u %08x\n", image->width, image->height, image->xhot, image->yhot, hash);
  return 0;
}
