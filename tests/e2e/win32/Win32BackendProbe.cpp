// win32_backend_probe: drives the Win32 backend directly, the way the toolkit's loop does, and
// reports on stdout what the backend hands it, one line an event, for win32_backend_e2e.sh.
//   screen W H BPP        the display as the backend reports it
//   painted               the first expose has been presented
//   down|up BUTTON X Y DOUBLE SHIFT
//   under X Y | under none  what WindowUnderPointer says at an idle step, when it changes
//   box | box closed      a right press shows an error box; the loop goes on once it is closed
//   key CODE | close | quit | endsession | cancelmode
//   app title T | app visible 0/1 | app icon own/default/none | app menu COMMANDS...
//   window owner app/other | window popup 0/1 | window caption 0/1 | window appwindow 0/1
//   window doubleclicks 0/1   what the taskbar and the window menu are made of, once shown
// Escape posts the quit request. The window is 447 x 410, centred: a dark blue ground with a
// red field at (100, 100)-(200, 150) (the pointing hand over it) and a green one at
// (300, 300)-(400, 350).

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "Win32Api.h"
#include "Win32Backend.h"

namespace {

constexpr int kWidth = 447;
constexpr int kHeight = 410;
constexpr int kEscape = 27;
const TRect kRedField = Rect(100, 100, 200, 150);

void Fill(TBitmap& bitmap, const TRect& area, TColor color) {
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) bitmap.SetPixel(x, y, color);
}

TBitmap Picture() {
  TBitmap picture(kWidth, kHeight);
  Fill(picture, picture.BoundsRect(), RGB(20, 30, 90));
  Fill(picture, kRedField, RGB(220, 40, 40));
  Fill(picture, Rect(300, 300, 400, 350), RGB(30, 200, 60));
  return picture;
}

[[gnu::format(printf, 1, 2)]] void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

class TProbe {
 public:
  explicit TProbe(Backend& backend) : backend_(backend), picture_(Picture()) {}

  int Run() {
    backend_.CreateApplicationWindow("Tavrinor f\xFCr Tests", TResourceTable());
    TWindowParams params;
    params.Caption = "Hauptfenster";
    params.ClientWidth = kWidth;
    params.ClientHeight = kHeight;
    window_ = backend_.CreateWindow(params);
    const TScreenInfo screen = backend_.Screen();
    Say("screen %d %d %d", screen.Width, screen.Height, screen.BitsPerPixel);
    window_->SetBounds(Bounds(std::max(0, (screen.Width - kWidth) / 2),
                              std::max(0, (screen.Height - kHeight) / 2), kWidth, kHeight));
    window_->Show(wsNormal);
    Inspect();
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
        if (event.Button == mbRight && !event.Double) {
          Say("box");
          backend_.ShowMessage("Tavrinor f\xFCr Tests", "Ein Fehler zum Testen",
                               MessageBoxKind::Error);
          Say("box closed");
        }
        break;
      case EventKind::MouseUp:
        if (event.Button == mbLeft) window_->ReleaseCapture();
        Say("up %d %d %d %d %u", event.Button, event.X, event.Y, event.Double ? 1 : 0, event.Shift);
        break;
      case EventKind::CancelMode:
        window_->ReleaseCapture();
        Say("cancelmode");
        break;
      case EventKind::Key:
        Say("key %d", event.KeyCode);
        if (event.KeyCode == kEscape) backend_.PostQuit();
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

  // The taskbar window's title, icon and window menu, and how the window relates to it. The
  // probe carries the program's resources, "MAINICON" among them.
  static void Inspect() {
    const HWND app = FindWindowA("TavrinorApplication", nullptr);
    const HWND window = FindWindowA("TavrinorWindow", nullptr);
    if (app == nullptr || window == nullptr) {
      Say("app missing");
      return;
    }
    char title[256] = {};
    GetWindowTextA(app, title, sizeof(title));
    Say("app title %s", title);
    Say("app visible %d", IsWindowVisible(app) ? 1 : 0);
    const auto icon = reinterpret_cast<HICON>(SendMessageA(app, WM_GETICON, ICON_BIG, 0));
    const HICON own = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    Say("app icon %s", icon == nullptr                               ? "none"
                       : icon == own                                 ? "own"
                       : icon == LoadIconA(nullptr, IDI_APPLICATION) ? "default"
                                                                     : "other");
    const HMENU menu = GetSystemMenu(app, FALSE);
    const struct {
      const char* Name;
      UINT Command;
    } commands[] = {{"restore", SC_RESTORE},   {"minimise", SC_MINIMIZE}, {"close", SC_CLOSE},
                    {"maximise", SC_MAXIMIZE}, {"size", SC_SIZE},         {"move", SC_MOVE}};
    std::string offered;
    for (const auto& c : commands)
      if (menu != nullptr && GetMenuState(menu, c.Command, MF_BYCOMMAND) != static_cast<UINT>(-1))
        offered += std::string(" ") + c.Name;
    Say("app menu%s", offered.c_str());
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    Say("window owner %s", GetWindow(window, GW_OWNER) == app ? "app" : "other");
    Say("window popup %d", (style & WS_POPUP) != 0 ? 1 : 0);
    Say("window caption %d", (style & WS_CAPTION) == WS_CAPTION ? 1 : 0);
    Say("window appwindow %d",
        (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0 ? 1 : 0);
    Say("window doubleclicks %d", (GetClassLongA(window, GCL_STYLE) & CS_DBLCLKS) != 0 ? 1 : 0);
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
  TBitmap picture_;
  std::unique_ptr<NativeWindow> window_;
  bool painted_ = false;
  bool wasInside_ = false;
  TPoint lastClient_{-1, -1};
};

}  // namespace

int main() {
  // Plain line ends for the shell script that reads the report.
  _setmode(_fileno(stdout), _O_BINARY);
  TWin32Backend backend;
  return TProbe(backend).Run();
}
