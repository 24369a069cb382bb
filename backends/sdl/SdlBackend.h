#pragma once
// The Linux desktop platform: windows, input and message boxes through SDL2, glyphs through
// the FreeType engine, the shell's "Open" through TPosixShell.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "PosixShell.h"
#include "SdlEventTranslator.h"

class TSdlSession;

class TSdlBackend : public TBackend {
 public:
  using FontEngineFactory = std::function<std::unique_ptr<TFontEngine>()>;

  // Throws Exception when no display can be opened.
  explicit TSdlBackend(FontEngineFactory fontEngines);
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  TScreenInfo Screen() override;
  // Linux hands a program no show command.
  int StartupShowCommand() override { return SW_SHOWDEFAULT; }
  std::string ExeName() override;
  // Linux paths are UTF-8 or single-byte; no code page of double-byte characters applies.
  bool IsLeadByte(unsigned char) override { return false; }
  std::string PathDelimiters() override { return "/"; }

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
  void ShellOpen(const std::string& path) override;

  std::unique_ptr<TFontEngine> CreateFontEngine() override;

 private:
  // The translator's event, in the form's pixels where the window shows it enlarged.
  bool Translate(const SDL_Event& native, TEvent& event);

  std::shared_ptr<TSdlSession> session_;
  TSdlEventTranslator translator_;
  TPosixShell shell_;
  FontEngineFactory fontEngines_;
  std::optional<SDL_Event> waited_;  // taken from SDL by WaitEvent, handed out by PeekEvent
};

// The backend on the desktop's display, with the FreeType font engine.
// Throws Exception, with a message fit for stderr, when there is no display.
// The folder of faces a medium carries for its captions: "fonts" beside the running program.
std::string MediumFontFolder();

std::unique_ptr<TBackend> CreateSdlBackend();
