#pragma once
// One run of the real launcher, entry routine and all, on a TLaunchingBackend: a program file
// at `exeName` on a 1024 x 768 screen, glyphs from the box font engine. Script the backend
// first, then Run; the journal and the launch counts stay readable afterwards.

#include <memory>
#include <string>

#include "HeadlessJournal.h"
#include "LaunchingBackend.h"

class TLauncherSession {
 public:
  explicit TLauncherSession(const std::string& exeName);
  ~TLauncherSession();
  TLauncherSession(const TLauncherSession&) = delete;
  TLauncherSession& operator=(const TLauncherSession&) = delete;

  // Valid until Run returns, so Call steps may use it too.
  TLaunchingBackend& Script() const { return *script_; }
  // LauncherMain on the backend; its exit code. Once only. The program must play its whole
  // script, else the test fails; a program meant to end early names the number of steps it
  // leaves unplayed, or kAnyStepsLeft when the test itself checks the journal's StepsToPlay.
  static constexpr int kAnyStepsLeft = -1;
  int Run(int stepsLeftUnplayed = 0);

  THeadlessJournal& Journal() const { return *journal_; }
  // The launcher window's record: the only native window the program creates.
  THeadlessWindowRecord& Window() const { return *journal_->Windows.at(0); }
  const TLaunchingBackend::Counts& Launches() const { return *counts_; }
  // Drops what the journal piles up per event (presented areas, capture calls, cursors), so
  // that a long run measures the program's memory rather than the journal's.
  void TrimJournal() const;

 private:
  std::unique_ptr<TLaunchingBackend> backend_;
  TLaunchingBackend* script_;
  std::shared_ptr<THeadlessJournal> journal_;
  std::shared_ptr<TLaunchingBackend::Counts> counts_;
};
