#include "SdlBackend.h"

#include <cstdio>

#include "ChildWaitScope.h"
#include "DisplayScale.h"
#include "FreeTypeFontEngine.h"
#include "SdlPrimaryMonitor.h"
#include "SdlSession.h"
#include "SdlWindow.h"
#include "Windows1252.h"
#include "X11PointerWindow.h"

TSdlBackend::TSdlBackend(FontEngineFactory fontEngines)
    : session_(std::make_shared<TSdlSession>()),
      translator_(*session_),
      fontEngines_(std::move(fontEngines)) {}

TSdlBackend::~TSdlBackend() = default;

TScreenInfo TSdlBackend::Screen() {
  const TSdlWindow* window = session_->Windows().Main();
  const SDL_Rect bounds = TSdlPrimaryMonitor::Find(window != nullptr ? window->Handle() : nullptr);
  TScreenInfo info;
  info.Left = bounds.x;
  info.Top = bounds.y;
  info.Width = bounds.w;
  info.Height = bounds.h;
  info.BitsPerPixel = session_->Video().BitsPerPixel();
  return info;
}

std::string TSdlBackend::ExeName() {
  return TPosixShell::ProgramPath();
}

void TSdlBackend::CreateApplicationWindow(const std::string& title,
                                          const TResourceTable& resources) {
  session_->SetApplicationTitle(title);
  session_->SetIcon(TSdlIcon(resources));
  for (TSdlWindow* window : session_->Windows().All()) window->SetIcon(session_->Icon().Surface());
}

void TSdlBackend::SetApplicationTitle(const std::string& title) {
  session_->SetApplicationTitle(title);
  // The main window is the taskbar entry on Linux; it shows the application's title.
  if (TSdlWindow* main = session_->Windows().Main()) main->SetTitle(title);
}

void TSdlBackend::MinimizeApplication() {
  for (TSdlWindow* window : session_->Windows().All()) window->Minimize();
}

std::unique_ptr<TNativeWindow> TSdlBackend::CreateWindow(const TWindowParams& params) {
  return std::make_unique<TSdlWindow>(session_, params);
}

bool TSdlBackend::PeekEvent(TEvent& event) {
  if (waited_) {
    const SDL_Event native = *waited_;
    waited_.reset();
    if (Translate(native, event)) return true;
  }
  SDL_Event native;
  while (SDL_PollEvent(&native) == 1)
    if (Translate(native, event)) return true;
  return false;
}

bool TSdlBackend::Translate(const SDL_Event& native, TEvent& event) {
  if (!translator_.Translate(native, event)) return false;
  ToFormPixels(event);
  return true;
}

void TSdlBackend::WaitEvent() {
  if (waited_) return;
  SDL_Event native;
  // Any event ends the wait, even one that translates to nothing: a pointer leaving the
  // window is noticed only by the idle step that follows.
  if (SDL_WaitEvent(&native) == 1) waited_ = native;
}

void TSdlBackend::PostQuit() {
  // Should SDL's queue be full, the next quit would find room; the terminate flag stays set.
  if (!session_->Post(TSdlSession::Request::Quit))
    std::fprintf(stderr, "SDL: Beenden nicht eingereiht: %s\n", SDL_GetError());
}

TNativeWindow* TSdlBackend::WindowUnderPointer(TPoint& client) {
  // The pointer as SDL last saw it in the events, relative to the window it was over or, during
  // a capture, to the capturing window wherever it is. SDL_GetGlobalMouseState would ask the
  // server, but on X11 with XInput2 it answers from a cache that ordinary motion leaves stale.
  TPoint p;
  SDL_GetMouseState(&p.X, &p.Y);
  const TSdlWindowList& windows = session_->Windows();
  // SDL keeps the mouse focus on the capturing window wherever the pointer goes, and on a
  // window that a grab ended outside of: the position decides whether the pointer is over the
  // window at all, and the server whether another program's window lies over it there. A
  // capture does not make the pointer ours, as on Windows.
  TSdlWindow* window = windows.CaptureHolder();
  if (window == nullptr) window = windows.Find(SDL_GetMouseFocus());
  if (window == nullptr || !window->ClientRect().Contains(p)) return nullptr;
  if (!TX11PointerWindow::IsTopmostAtPointer(window->Handle())) return nullptr;
  client = UnscalePoint(p, window->ScaleFactor());
  return window;
}

void TSdlBackend::ShowMessage(const std::string& caption, const std::string& text,
                              TMessageBoxKind kind) {
  // A box takes the mouse away from a press in progress, as on Windows; SDL drops its grab
  // itself, and the holder hears of it once the box is gone.
  if (TSdlWindow* holder = session_->Windows().CaptureHolder())
    session_->Post(TSdlSession::Request::CancelMode, holder->Id());
  TSdlWindow* owner = kind == TMessageBoxKind::Error ? session_->Windows().Main() : nullptr;
  const std::string utf8Caption = TWindows1252::ToUtf8(caption);
  const std::string utf8Text = TWindows1252::ToUtf8(text);
  if (session_->DisplayFailed()) {
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    return;
  }
  // SDL shows the box from a child process and waits for it.
  const TChildWaitScope waitable;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Caption.c_str(), utf8Text.c_str(),
                               owner != nullptr ? owner->Handle() : nullptr) != 0) {
    // Without a box (no fonts on the display, say) the fault must not go unreported.
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  }
}

void TSdlBackend::ShellOpen(const std::string& path) {
  shell_.Open(path);
}

std::unique_ptr<TFontEngine> TSdlBackend::CreateFontEngine() {
  return fontEngines_();
}

std::string MediumFontFolder() {
  return TPosixShell::BesideProgram("fonts");
}

std::unique_ptr<TBackend> CreateSdlBackend() {
  // The medium's own faces lie beside the program, as its installers do.
  return std::make_unique<TSdlBackend>([folder = MediumFontFolder()] {
    return std::make_unique<TFreeTypeFontEngine>(TFreeTypeFontEngine::DefaultBitmapFolder(),
                                                 folder);
  });
}
