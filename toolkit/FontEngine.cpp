#include "FontEngine.h"

#include "Exceptions.h"

namespace {
// The canvases' font engine. It stands for the platform's font system, which is one per
// process on every platform we run on; set only through TScopedFontEngine.
TFontEngine* g_activeEngine = nullptr;
}  // namespace

TFontEngine& ActiveFontEngine() {
  if (g_activeEngine == nullptr) throw Exception("Keine Schriftausgabe eingerichtet");
  return *g_activeEngine;
}

TScopedFontEngine::TScopedFontEngine(TFontEngine& engine) : previous_(g_activeEngine) {
  g_activeEngine = &engine;
}

TScopedFontEngine::~TScopedFontEngine() {
  g_activeEngine = previous_;
}
