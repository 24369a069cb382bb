// One paint of a stored-size skinned button (150 x 20) against the cheapest thing a paint
// could be: copying its 150 x 20 pixels of 24 bits four times.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "FreeTypeFontEngine.h"
#include "HeadlessBackend.h"
#include "ImageList.h"
#include "ZindleButton.h"

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 20;

// A 60 x 80 strip in four bands with rounded corners, like the launcher's.
void FillStrip(TImageList& list) {
  list.SetWidth(60);
  list.SetHeight(80);
  TBitmap image(60, 80);
  TBitmap mask(60, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      const int row = y % 20;
      const int edge = std::min(x, 59 - x);
      const bool corner = (row == 0 || row == 19) && edge < 4;
      image.SetPixel(x, y, RGB(200 + y % 40, 150 + y, 40 * (y / 20)));
      mask.SetPixel(x, y, corner ? clWhite : clBlack);
    }
  list.Add(image, mask);
}

void BM_PaintButton150x20(benchmark::State& state) {
  auto platform =
      std::make_unique<THeadlessBackend>([] { return std::make_unique<TFreeTypeFontEngine>(); });
  TApplication app(std::move(platform), TResourceTable{});
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetBounds(0, 0, 447, 410);
  auto* list = new TImageList(form);  // owned by the form
  FillStrip(*list);
  auto* button = new TZindleButton(form);
  button->SetParent(form);
  button->SetBounds(259, 294, kWidth, kHeight);
  button->SetCaption("Installation starten");
  button->SetImageList(list);
  for (auto _ : state) {
    button->Paint();
    benchmark::DoNotOptimize(form->BackBuffer().ScanLine(300));
  }
}
BENCHMARK(BM_PaintButton150x20);

void BM_PlainCopy150x20x3Times4(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 3;
  std::vector<std::uint8_t> from(bytes, 0x5A);
  std::vector<std::uint8_t> to(bytes);
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_PlainCopy150x20x3Times4);

// The least any paint that does every step can cost: the same rows moved with plain memset
// and memcpy, without masks, key tests, text or clipping. Whitening the scratch rows the strip
// covered, the strip onto it, both caps, the middle's 121 copies of two pixels by 20 rows, the
// key fill and the final copy.
void BM_PaintStepsBytesOnly(benchmark::State& state) {
  constexpr std::size_t kStripRow = 60 * 3;
  constexpr std::size_t kScratchStride = 316;  // 105 pixels, padded to four bytes
  constexpr std::size_t kBufferStride = 452;   // 150 pixels, padded to four bytes
  std::vector<std::uint8_t> strip(kStripRow * 80, 0x5A);
  std::vector<std::uint8_t> scratch(kScratchStride * 105, 0xFF);
  std::vector<std::uint8_t> buffer(kBufferStride * kHeight);
  std::vector<std::uint8_t> window(447 * 3 * 410);
  for (auto _ : state) {
    std::memset(scratch.data(), 0xFF, kScratchStride * 80);
    for (int y = 0; y < 80; ++y)
      std::memcpy(&scratch[y * kScratchStride], &strip[y * kStripRow], kStripRow);
    for (int y = 0; y < kHeight; ++y) std::memset(&buffer[y * kBufferStride], 0x46, kWidth * 3);
    for (const std::size_t left : {std::size_t{0}, std::size_t{90 * 3}})
      for (int y = 0; y < kHeight; ++y)
        std::memcpy(&buffer[y * kBufferStride + left], &strip[(20 + y) * kStripRow], kStripRow);
    for (int pass = 0; pass <= 120; ++pass) {
      for (int y = 0; y < kHeight; ++y)
        std::memcpy(&buffer[y * kBufferStride + (15 + pass) * 3],
                    &scratch[(20 + y) * kScratchStride + 16 * 3], 6);
      benchmark::ClobberMemory();
    }
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&window[(294 + y) * 447 * 3 + 259 * 3], &buffer[y * kBufferStride], kWidth * 3);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintStepsBytesOnly);

}  // namespace
