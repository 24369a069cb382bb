// sdl_backend_probe: drives the SDL backend directly, the way the toolkit's loop does, and
// reports on stdout what the backend hands it, one line an event, for sdl_backend_e2e.sh.
//   screen W H BPP        the display as the backend reports it
//   painted               the first expose has been presented
//   down|up BUTTON X Y DOUBLE SHIFT
//   under X Y | under none  what WindowUnderPointer says at an idle step, when it changes
//   close | quit | endsession
// The window is 447 x 410, centred: a dark blue ground with a red field at (100, 100)-(200, 150)
// (the pointing hand over it) and a green one at (300, 300)-(400, 350).
// With --palette, as the picture path on an 8-bit display: a band at (10, 200)-(210, 260) of
// 200 one-pixel stripes, stripe i in RGB(i, 255 - i, 7 i mod 256), and a palette of exactly the
// window's colours handed to the window before it is shown.

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Canvas.h"
#include "Exceptions.h"
#include "SdlBackend.h"

namespace {

constexpr int kWidth = 447;
constexpr int kHeight = 410;
const TRect kRedField = Rect(100, 100, 200, 150);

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

TBitmap Picture(bool stripes) {
  TBitmap picture(kWidth, kHeight);
  TCanvas& canvas = picture.Canvas();
  canvas.Brush.Color = RGB(20, 30, 90);
  canvas.FillRect(picture.BoundsRect());
  canvas.Brush.Color = RGB(220, 40, 40);
  canvas.FillRect(kRedField);
  canvas.Brush.Color = RGB(30, 200, 60);
  canvas.FillRect(Rect(300, 300, 400, 350));
  if (stripes) {
    for (int i = 0; i < 200; ++i) {
      canvas.Brush.Color = StripeColour(i);
      canvas.FillRect(Rect(10 + i, 200, 11 + i, 260));
    }
  }
  return picture;
}

class TProbe {
 public:
  TProbe(Backend& backend, bool palette)
      : backend_(backend), palette_(palette), picture_(Picture(palette)) {}

  int Run() {
    const std::vector<std::uint8_t> icon = IconPayload();
    backend_.CreateApplicationWindow(
        "Tavrinor f\xFCr Tests", TResourceTable({{"MAINICON", "ICON", icon.data(), icon.size()}}));
    TWindowParams params;
    params.Caption = "Hauptfenster";
    params.ClientWidth = kWidth;
    params.ClientHeight = kHeight;
    window_ = backend_.CreateWindow(params);
    const TScreenInfo screen = backend_.Screen();
    Say("screen %d %d %d", screen.Width, screen.Height, screen.BitsPerPixel);
    window_->SetBounds(Bounds(std::max(0, (screen.Width - kWidth) / 2),
                              std::max(0, (screen.Height - kHeight) / 2), kWidth, kHeight));
    if (palette_) window_->SetPalette(StripePalette());
    window_->Show(wsNormal);
    for (;;) {
      TEvent event;
      if (backend_.PeekEvent(event)) {
        if (!Handle(event)) return 0;
      } else {
        Idle();
        backend_.WaitEvent();
      }
    }
  }

 private:
  [[gnu::format(printf, 1, 2)]] static void Say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
  }

  // False when the loop is to end.
  bool Handle(const TEvent& event) {
    switch (event.Kind) {
      case EventKind::Expose:
        window_->Present(picture_, event.Area);
        if (!painted_) Say("painted");
        painted_ = true;
        break;
      case EventKind::MouseMove:
        window_->SetCursor(kRedField.Contains({event.X, event.Y}) ? crHandPoint : crDefault);
        break;
      case EventKind::MouseDown:
        if (event.Button == mbLeft) window_->SetCapture();
        Say("down %d %d %d %d %u", event.Button, event.X, event.Y, event.Double ? 1 : 0,
            event.Shift);
        break;
      case EventKind::MouseUp:
        if (event.Button == mbLeft) window_->ReleaseCapture();
        Say("up %d %d %d %d %u", event.Button, event.X, event.Y, event.Double ? 1 : 0, event.Shift);
        break;
      case EventKind::CancelMode:
        window_->ReleaseCapture();
        Say("cancelmode");
        break;
      case EventKind::CloseRequest:
        Say("close");
        backend_.PostQuit();
        break;
      case EventKind::Quit:
        Say("quit");
        return false;
      case EventKind::EndSession:
        Say("endsession");
        return false;
      default:
        break;
    }
    return true;
  }

  void Idle() {
    TPoint client;
    const bool inside = backend_.WindowUnderPointer(client) == window_.get();
    if (inside == wasInside_ && (!inside || client == lastClient_)) return;
    wasInside_ = inside;
    lastClient_ = client;
    if (inside)
      Say("under %d %d", client.X, client.Y);
    else
      Say("under none");
  }

  Backend& backend_;
  const bool palette_;
  TBitmap picture_;
  std::unique_ptr<NativeWindow> window_;
  bool painted_ = false;
  bool wasInside_ = false;
  TPoint lastClient_{-1, -1};
};

}  // namespace

int main(int argc, char** argv) {
  const bool palette = argc > 1 && std::string(argv[1]) == "--palette";
  std::unique_ptr<Backend> backend;
  try {
    backend = CreateSdlBackend();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return TProbe(*backend, palette).Run();
}
