/*
 * Builds the scripted backend, gives it to LauncherMain for one run, and keeps its own hold on the
 * journal and counts for the checks afterwards.
 */
#include "LauncherSession.h"

#include <utility>

#include "BoxFontEngine.h"
#include "Exceptions.h"
#include "HeadlessRun.h"
#include "LauncherMain.h"

// backend_ is declared first, so it exists when the other members are taken from it.
TLauncherSession::TLauncherSession(const std::string& exeName)
    : backend_(
          std::make_unique<TLaunchingBackend>([] { return std::make_unique<TBoxFontEngine>(); })),
      script_(backend_.get()),
      journal_(backend_->Journal()),
      counts_(backend_->Record()) {
  backend_->SetExeName(exeName);
  backend_->SetPathDelimiters("/");
}

TLauncherSession::~TLauncherSession() = default;

int TLauncherSession::Run(int stepsLeftUnplayed) {
  // The move below empties backend_, so a second Run throws here.
  if (!backend_) throw Exception("Der Starter lief schon");
  const int exitCode = LauncherMain(std::move(backend_));
  script_ = nullptr;
  if (stepsLeftUnplayed != kAnyStepsLeft) ExpectScriptPlayed(*journal_, stepsLeftUnplayed);
  return exitCode;
}

void TLauncherSession::TrimJournal() const {
  for (const auto& window : journal_->Windows) {
    window->Presented.clear();
    window->CaptureCalls.clear();
    window->Cursors.clear();
  }
  journal_->ShellRequests.clear();
}
