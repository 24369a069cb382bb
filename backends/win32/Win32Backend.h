#pragma once
// The shipping platform: windows, input and message boxes through the Win32 API, glyphs through
// GDI, the shell's "Open" through ShellExecuteA. All text crosses the ANSI API unchanged: the
// toolkit's strings are already Windows-1252 bytes.

#include <memory>
#include <string>

#include "Backend.h"
#include "Win32Features.h"

class TWin32Session;

class TWin32Backend : public TBackend {
 public:
  // What the system offers is looked up by the shipping program; a test hands in less, to take
  // the roads of an older Windows.
  explicit TWin32Backend(const TWin32Features& features = TWin32Features::OfSystem());
  ~TWin32Backend() override;
  TWin32Backend(const TWin32Backend&) = delete;
  TWin32Backend& operator=(const TWin32Backend&) = delete;

  TScreenInfo Screen() override;
  // The show command of the start-up information; SW_SHOWDEFAULT (10) when none was given.
  int StartupShowCommand() override;
  std::string ExeName() override;
  // The system code page's lead bytes, so that a double-byte character whose second byte has
  // the backslash's code never ends a folder name.
  bool IsLeadByte(unsigned char byte) override;
  std::string PathDelimiters() override { return "\\:"; }

  void CreateApplicationWindow(const std::string& title, const TResourceTable& resources) override;
  void SetApplicationTitle(const std::string& title) override;
  void MinimizeApplication() override;
  std::unique_ptr<TNativeWindow> CreateWindow(const TWindowParams& params) override;

  bool PeekEvent(TEvent& event) override;
  void WaitEvent() override;
  void PostQuit() override;
  TNativeWindow* WindowUnderPointer(TPoint& client) override;

  void ShowMessage(const std::string& caption, const std::string& text,
                   TMessageBoxKind kind) override;
  // ShellExecuteA(0, "Open", path, NULL, NULL, SW_SHOWNORMAL); its result is not looked at.
  void ShellOpen(const std::string& path) override;

  std::unique_ptr<TFontEngine> CreateFontEngine() override;
  // GetSysColor: the colours of the user's scheme, read at each use, so a caption painted after
  // the user changed the scheme takes the new colour.
  TColor SystemColor(int index) override;

 private:
  std::shared_ptr<TWin32Session> session_;
};

// The backend of the running Windows program.
std::unique_ptr<TBackend> CreateWin32Backend();
