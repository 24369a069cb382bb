#include "Win32Backend.h"

#include <vector>

#include "DisplayScale.h"
#include "GdiFontEngine.h"
#include "GdiHandles.h"
#include "Win32Api.h"
#include "Win32MessageBox.h"
#include "Win32Session.h"
#include "Win32Window.h"

TWin32Backend::TWin32Backend(const TWin32Features& features)
    : session_(std::make_shared<TWin32Session>(GetModuleHandleA(nullptr), features)) {}

TWin32Backend::~TWin32Backend() = default;

TScreenInfo TWin32Backend::Screen() {
  TScreenInfo info;
  info.Width = GetSystemMetrics(SM_CXSCREEN);
  info.Height = GetSystemMetrics(SM_CYSCREEN);
  const TWindowDc screen(nullptr);
  if (screen.Get() != nullptr)
    info.BitsPerPixel =
        GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
  return info;
}

int TWin32Backend::StartupShowCommand() {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

std::string TWin32Backend::ExeName() {
  // A path longer than the buffer comes back cut short and unterminated on older systems, so
  // the buffer grows until the whole path fits.
  std::vector<char> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size() - 1) return std::string(buffer.data(), length);
    if (buffer.size() > 32768) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

bool TWin32Backend::IsLeadByte(unsigned char byte) {
  return IsDBCSLeadByte(byte) != FALSE;
}

void TWin32Backend::CreateApplicationWindow(const std::string& title, const TResourceTable&) {
  // The icon is the program's own "MAINICON" resource (TWin32Session), which Windows shows in
  // the taskbar and the task switcher; the toolkit's table is for platforms without resources.
  session_->CreateAppWindow(title);
}

void TWin32Backend::SetApplicationTitle(const std::string& title) {
  session_->AppWindow().SetTitle(title);
}

void TWin32Backend::MinimizeApplication() {
  session_->AppWindow().Minimize();
}

std::unique_ptr<TNativeWindow> TWin32Backend::CreateWindow(const TWindowParams& params) {
  // The program is system-DPI-aware (its manifest), so this is the display's real setting, not
  // the 96 Windows would pretend for a program that is not.
  int dpi = 96;
  {
    const TWindowDc screen(nullptr);
    if (screen.Get() != nullptr) dpi = GetDeviceCaps(screen.Get(), LOGPIXELSX);
  }
  const int factor =
      DisplayScaleFactor(dpi, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                         params.ClientWidth, params.ClientHeight);
  return std::make_unique<TWin32Window>(session_, params, factor);
}

bool TWin32Backend::PeekEvent(TEvent& event) {
  if (session_->Pop(event)) return true;
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      event = TEvent::OfProgram(TEventKind::Quit);
      return true;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (session_->Pop(event)) return true;
  }
  // Messages sent from elsewhere are handled inside PeekMessage and may have queued events.
  return session_->Pop(event);
}

void TWin32Backend::WaitEvent() {
  if (session_->HasEvents()) return;
  WaitMessage();
}

void TWin32Backend::PostQuit() {
  PostQuitMessage(0);
}

TNativeWindow* TWin32Backend::WindowUnderPointer(TPoint& client) {
  POINT p;
  if (GetCursorPos(&p) == FALSE) return nullptr;
  // The window the system has there, whether or not one of ours holds the capture: over
  // another program's window, or the desktop, the pointer is over none of ours.
  TWin32Window* window = session_->Find(WindowFromPoint(p));
  if (window == nullptr) return nullptr;
  ScreenToClient(window->Handle(), &p);
  client = UnscalePoint(TPoint{p.x, p.y}, window->ScaleFactor());
  return window;
}

void TWin32Backend::ShowMessage(const std::string& caption, const std::string& text,
                                TMessageBoxKind kind) {
  TWin32MessageBox::Show(*session_, caption, text, kind);
}

void TWin32Backend::ShellOpen(const std::string& path) {
  ShellExecuteA(nullptr, "Open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::unique_ptr<TFontEngine> TWin32Backend::CreateFontEngine() {
  return std::make_unique<TGdiFontEngine>();
}

TColor TWin32Backend::SystemColor(int index) {
  // COLORREF and TColor share the $00BBGGRR layout.
  return static_cast<TColor>(GetSysColor(index) & 0xFFFFFF);
}

std::unique_ptr<TBackend> CreateWin32Backend() {
  return std::make_unique<TWin32Backend>();
}
