// win32_backend_probe: the backend probe (BackendProbe.h) on the Win32 backend, for
// win32_backend_e2e.sh. Beyond the common report:
//   box | box closed      a right press shows an error box; the loop goes on once it is closed
//   key CODE              a key; Escape posts the quit request
//   app title T | app visible 0/1 | app icon own/default/none | app menu COMMANDS...
//   window owner app/other | window popup 0/1 | window caption 0/1 | window appwindow 0/1
//   window doubleclicks 0/1   what the taskbar and the window menu are made of, once shown
// Started as "win32_backend_probe no-track-mouse-event", the backend is told that USER32 has no
// TrackMouseEvent, as on Windows 95.

#include <fcntl.h>
#include <io.h>

#include <cstring>
#include <string>

#include "BackendProbe.h"
#include "Win32Api.h"
#include "Win32Backend.h"

namespace {

constexpr int kEscape = 27;

class TWin32Probe : public TBackendProbe {
 public:
  using TBackendProbe::TBackendProbe;

 private:
  void AfterShow() override { Inspect(); }

  void Handled(const TEvent& event) override {
    if (event.Kind == TEventKind::MouseDown && event.Button == mbRight && !event.Double) {
      Say("box");
      backend_.ShowMessage("Tavrinor f\374r Tests", "Ein Fehler zum Testen",
                           TMessageBoxKind::Error);
      Say("box closed");
    } else if (event.Kind == TEventKind::Key) {
      Say("key %d", event.KeyCode);
      if (event.KeyCode == kEscape) backend_.PostQuit();
    }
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
};

}  // namespace

int main(int argc, char** argv) {
  // Plain line ends for the shell script that reads the report.
  _setmode(_fileno(stdout), _O_BINARY);
  TWin32Features features = TWin32Features::OfSystem();
  if (argc > 1 && std::strcmp(argv[1], "no-track-mouse-event") == 0)
    features.TrackMouseEvent = nullptr;
  TWin32Backend backend(features);
  // The probe carries the program's resources; the backend finds them itself.
  return TWin32Probe(backend).Run(TResourceTable());
}
