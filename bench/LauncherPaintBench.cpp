// The launcher's own paints, built from its stored layout on the headless backend with the
// Linux font engine: one Paint of the stored 150 x 20 button "Installation starten", and the
// whole window's paint cycle, each next to a plain copy of as many bytes as it puts out.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Application.h"
#include "FreeTypeFontEngine.h"
#include "HeadlessBackend.h"
#include "ZindleButton.h"
#include "ZindleButtonClass.h"
#include "start_main.h"

TResourceTable LauncherResources();  // generated from the stored layout and the artwork

namespace {

// The launcher's window as CreateForm leaves it, painted once so that the picture is decoded.
class LauncherWindow {
 public:
  LauncherWindow()
      : app_(std::make_unique<THeadlessBackend>(
                 [] { return std::make_unique<TFreeTypeFontEngine>(); }),
             LauncherResources()) {
    RegisterZindleButton(app_.Classes());
    app_.SetTitle("Tavrinor");
    app_.CreateForm(MainForm);
    PaintWhole();
  }
  ~LauncherWindow() { MainForm = nullptr; }  // freed with the application
  LauncherWindow(const LauncherWindow&) = delete;
  LauncherWindow& operator=(const LauncherWindow&) = delete;

  void PaintWhole() {
    MainForm->Invalidate();
    MainForm->PaintInvalid();
  }

 private:
  TApplication app_;
};

void CopyBytes(benchmark::State& state, std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 0x5A);
  std::vector<std::uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes));
}

void BM_StoredButtonPaint(benchmark::State& state) {
  LauncherWindow window;
  TZindleButton* button = MainForm->bInstallationStarten;
  state.counters["pixels"] = button->Width() * button->Height();
  for (auto _ : state) {
    button->Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StoredButtonPaint);

// 150 x 20 pixels of 24 bits.
void BM_CopyButtonBytes(benchmark::State& state) {
  CopyBytes(state, 150 * 20 * 3);
}
BENCHMARK(BM_CopyButtonBytes);

void BM_WindowPaint(benchmark::State& state) {
  LauncherWindow window;
  for (auto _ : state) {
    window.PaintWhole();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowPaint);

// 447 x 410 pixels of 24 bits.
void BM_CopyWindowBytes(benchmark::State& state) {
  CopyBytes(state, 447 * 410 * 3);
}
BENCHMARK(BM_CopyWindowBytes);

}  // namespace
