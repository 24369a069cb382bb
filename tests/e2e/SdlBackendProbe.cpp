// sdl_backend_probe: the backend probe (BackendProbe.h) on the SDL backend, for
// sdl_backend_e2e.sh. The taskbar entry carries a small yellow icon.
// With --palette, as the picture path on an 8-bit display: a band at (10, 200)-(210, 260) of
// 200 one-pixel stripes, stripe i in RGB(i, 255 - i, 7 i mod 256), and a palette of exactly the
// window's colours handed to the window before it is shown.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BackendProbe.h"
#include "Canvas.h"
#include "Exceptions.h"
#include "SdlBackend.h"

namespace {

std::vector<std::uint8_t> IconPayload() {
  std::vector<std::uint8_t> icon{'I', 'C', 16, 0, 16, 0};
  for (int i = 0; i < 16 * 16; ++i) icon.insert(icon.end(), {255, 211, 80, 255});
  return icon;
}

TColor StripeColour(int i) {
  return RGB(i, 255 - i, (7 * i) % 256);
}

std::vector<TColor> StripePalette() {
  std::vector<TColor> palette{RGB(20, 30, 90), RGB(220, 40, 40), RGB(30, 200, 60)};
  for (int i = 0; i < 200; ++i) palette.push_back(StripeColour(i));
  return palette;
}

class TSdlProbe : public TBackendProbe {
 public:
  TSdlProbe(TBackend& backend, bool palette) : TBackendProbe(backend), palette_(palette) {
    if (!palette_) return;
    TCanvas& canvas = Picture().Canvas();
    for (int i = 0; i < 200; ++i) {
      canvas.Brush.Color = StripeColour(i);
      canvas.FillRect(Rect(10 + i, 200, 11 + i, 260));
    }
  }

 private:
  void BeforeShow(TNativeWindow& window) override {
    if (palette_) window.SetPalette(StripePalette());
  }

  const bool palette_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool palette = argc > 1 && std::string(argv[1]) == "--palette";
  std::unique_ptr<TBackend> backend;
  try {
    backend = CreateSdlBackend();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const std::vector<std::uint8_t> icon = IconPayload();
  return TSdlProbe(*backend, palette)
      .Run(TResourceTable({{"MAINICON", "ICON", icon.data(), icon.size()}}));
}
