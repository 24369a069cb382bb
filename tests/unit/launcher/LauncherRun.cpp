/*
 * Builds a headless backend with the chosen font engine, runs the launcher on it once and checks
 * how much of the script was played.
 */
#include "LauncherRun.h"

#include <utility>

#include "BoxFontEngine.h"
#include "Exceptions.h"
#include "FreeTypeFontEngine.h"
#include "HeadlessRun.h"
#include "LauncherMain.h"

TLauncherRun::TLauncherRun(TGlyphs glyphs) {
  THeadlessBackend::FontEngineFactory engines;
  if (glyphs == TGlyphs::FreeType)
    engines = [] { return std::make_unique<TFreeTypeFontEngine>(); };
  else
    engines = [] { return std::make_unique<TBoxFontEngine>(); };
  backend_ = std::make_unique<TShellHookBackend>(std::move(engines));
  // Both are taken before Run moves the backend away; the shared journal outlives it.
  script_ = backend_.get();
  journal_ = backend_->Journal();
}

TLauncherRun::~TLauncherRun() = default;

int TLauncherRun::Run(int stepsLeftUnplayed) {
  // A moved-from unique_ptr is null, so a second Run throws here.
  if (!backend_) throw Exception("Der Starter lief schon");
  const int exitCode = LauncherMain(std::move(backend_));
  script_ = nullptr;
  ExpectScriptPlayed(*journal_, stepsLeftUnplayed);
  return exitCode;
}
