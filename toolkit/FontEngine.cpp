#include "FontEngine.h"

#include "Exceptions.h"

namespace {
// The canvases' font engine. It stands for the platform's font system, which is one per
// process on every platform we run on; set only through ScopedFontEngine.
FontEngine* g_activeEngine = nullptr;
}  // namespace

FontEngine& ActiveFontEngine() {
  if (g_activeEngine == nullptr) throw Exception("Keine Schriftausgabe eingerichtet");
  return *g_activeEngine;
}

ScopedFontEngine::ScopedFontEngine(FontEngine& engine) : previous_(g_activeEngine) {
  g_activeEngine = &engine;
}

ScopedFontEngine::~ScopedFontEngine() {
  g_activeEngine = previous_;
}
