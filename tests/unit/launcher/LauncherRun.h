#pragma once
// One run of the real launcher through its entry routine on a scripted headless backend.
// Set up and script the backend first (Script()), then Run(); the records stay readable
// afterwards, while the backend itself is gone with the application.

#include <memory>
#include <string>
#include <vector>

#include "HeadlessJournal.h"
#include "ShellHookBackend.h"

class TLauncherRun {
 public:
  // FreeType draws the glyphs as on a Linux desktop; Boxes gives glyphs whose every pixel a
  // test can work out by hand.
  enum class TGlyphs { FreeType, Boxes };

  explicit TLauncherRun(TGlyphs glyphs = TGlyphs::FreeType);
  ~TLauncherRun();
  TLauncherRun(const TLauncherRun&) = delete;
  TLauncherRun& operator=(const TLauncherRun&) = delete;

  // Valid until Run returns, so Call steps may use it too.
  TShellHookBackend& Script() const { return *script_; }
  // LauncherMain on the backend; returns the exit code. Once only. The program must play its
  // whole script, else the test fails: checks in steps it never reached would pass unseen. A
  // program meant to end early names the number of steps it leaves unplayed.
  int Run(int stepsLeftUnplayed = 0);

  const THeadlessJournal& Journal() const { return *journal_; }
  // The launcher window's record: the first native window the program creates.
  THeadlessWindowRecord& Window() const { return *journal_->Windows.at(0); }
  const std::vector<std::string>& Requests() const { return journal_->ShellRequests; }

 private:
  std::unique_ptr<TShellHookBackend> backend_;
  TShellHookBackend* script_;
  std::shared_ptr<THeadlessJournal> journal_;
};
