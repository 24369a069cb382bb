// The raster operations a button repaint runs on every mouse event, and the one-time JPEG
// decode of the background picture, each next to a plain memcpy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Bitmap.h"
#include "Canvas.h"
#include "DisplayScale.h"
#include "ImageList.h"
#include "JPEGImage.h"

namespace {

constexpr TColor kKey = RGB(70, 95, 135);

TBitmap Scene(int width, int height) {
  TBitmap bmp(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bmp.SetPixel(x, y, RGB(x * 3, y * 5, (x ^ y) & 0xFF));
  return bmp;
}

// A button's composed look: mostly opaque, the key colour in the corners.
TBitmap ButtonLook() {
  TBitmap look = Scene(150, 20);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3 - y; ++x) {
      look.SetPixel(x, y, kKey);
      look.SetPixel(149 - x, y, kKey);
      look.SetPixel(x, 19 - y, kKey);
      look.SetPixel(149 - x, 19 - y, kKey);
    }
  return look;
}

void BM_FillRect(benchmark::State& state) {
  TBitmap target(150, 20);
  TCanvas& canvas = target.Canvas();
  canvas.Brush.Color = kKey;
  for (auto _ : state) {
    canvas.FillRect(Rect(0, 0, 150, 20));
    benchmark::DoNotOptimize(target.ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 150 * 20 * 3);
}
BENCHMARK(BM_FillRect);

// The button's middle: two columns of a band, copied 1:1, 121 times per paint.
void BM_CopyRectTwoColumns(benchmark::State& state) {
  TBitmap scratch = Scene(105, 105);
  TBitmap buffer(150, 20);
  for (auto _ : state) {
    for (int i = 0; i <= 120; ++i)
      buffer.Canvas().CopyRect(Rect(15 + i, 0, 17 + i, 20), scratch.Canvas(), Rect(16, 20, 18, 40));
    benchmark::DoNotOptimize(buffer.ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 121 * 2 * 20 * 3);
}
BENCHMARK(BM_CopyRectTwoColumns);

void BM_CopyRect150x20(benchmark::State& state) {
  TBitmap source = Scene(150, 20);
  TBitmap target(447, 410);
  for (auto _ : state) {
    target.Canvas().CopyRect(Rect(259, 318, 409, 338), source.Canvas(), Rect(0, 0, 150, 20));
    benchmark::DoNotOptimize(target.ScanLine(318));
  }
  state.SetBytesProcessed(state.iterations() * 150 * 20 * 3);
}
BENCHMARK(BM_CopyRect150x20);

void BM_BrushCopy150x20(benchmark::State& state) {
  const TBitmap look = ButtonLook();
  TBitmap window = Scene(447, 410);
  TCanvas control(window, {259, 318}, Rect(259, 318, 409, 338));
  control.Brush.Style = bsClear;
  for (auto _ : state) {
    control.BrushCopy(Rect(0, 0, 150, 20), look, Rect(0, 0, 150, 20), kKey);
    benchmark::DoNotOptimize(window.ScanLine(318));
  }
  state.SetBytesProcessed(state.iterations() * 150 * 20 * 3);
}
BENCHMARK(BM_BrushCopy150x20);

// The skin strip drawn through its mask, as the image list does it three times per paint.
void BM_DrawMasked60x80(benchmark::State& state) {
  TImageList list;
  list.SetWidth(60);
  list.SetHeight(80);
  TBitmap mask(60, 80);
  mask.Canvas().Brush.Color = clBlack;
  mask.Canvas().FillRect(mask.BoundsRect());
  for (int band = 0; band < 4; ++band) mask.SetPixel(0, band * 20, clWhite);
  list.Add(Scene(60, 80), mask);
  TBitmap scratch(105, 105);
  for (auto _ : state) {
    list.Draw(scratch.Canvas(), 0, 0, 0);
    benchmark::DoNotOptimize(scratch.ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 60 * 80 * 3);
}
BENCHMARK(BM_DrawMasked60x80);

// What the operations above are measured against: copying the same number of bytes.
void BM_Memcpy(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> from(bytes, 0x5A);
  std::vector<std::uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes));
}
BENCHMARK(BM_Memcpy)
    ->Arg(150 * 20 * 3)
    ->Arg(60 * 80 * 3)
    ->Arg(447 * 410 * 3)
    ->Arg(894 * 820 * 3)
    ->Arg(1341 * 1230 * 3);

// The whole 447 x 410 frame enlarged for a scaled display, as a backend does it before a
// present: each row widened once, then copied to the factor's other rows. Factor 1 is the plain
// copy every present makes; held against BM_Memcpy of the enlarged frame's bytes.
void BM_ScaleFrame(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const int bytes = static_cast<int>(state.range(1));
  const int width = 447;
  const int height = 410;
  const std::size_t fromStride = static_cast<std::size_t>(width) * bytes;
  const std::size_t toStride = fromStride * factor;
  std::vector<std::uint8_t> from(fromStride * height, 0x5A);
  std::vector<std::uint8_t> to(toStride * height * factor);
  for (auto _ : state) {
    for (int y = 0; y < height; ++y) {
      std::uint8_t* out = to.data() + toStride * y * factor;
      ScaleRow(out, from.data() + fromStride * y, width, bytes, factor);
      for (int k = 1; k < factor; ++k) std::memcpy(out + toStride * k, out, toStride);
    }
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(to.size()));
}
BENCHMARK(BM_ScaleFrame)->ArgsProduct({{1, 2, 3}, {3, 1}});

std::vector<std::uint8_t> Picture() {
  std::ifstream in(BENCH_PICTURE, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

void DecodePicture(benchmark::State& state, TJPEGPixelFormat format) {
  const std::vector<std::uint8_t> bytes = Picture();
  if (bytes.empty()) {
    state.SkipWithError("no picture at " BENCH_PICTURE);
    return;
  }
  for (auto _ : state) {
    TJPEGImage image;
    image.SetPixelFormat(format);
    image.LoadFromBytes(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(image.Bitmap().ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 447 * 410 * 3);
}
void BM_JPEGDecode24(benchmark::State& state) {
  DecodePicture(state, jf24Bit);
}
void BM_JPEGDecode8(benchmark::State& state) {
  DecodePicture(state, jf8Bit);
}
BENCHMARK(BM_JPEGDecode24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JPEGDecode8)->Unit(benchmark::kMillisecond);

// Every paint of the window after the first copies the decoded picture 1:1.
void DrawPicture(benchmark::State& state, TJPEGPixelFormat format) {
  const std::vector<std::uint8_t> bytes = Picture();
  if (bytes.empty()) {
    state.SkipWithError("no picture at " BENCH_PICTURE);
    return;
  }
  TJPEGImage image;
  image.SetPixelFormat(format);
  image.LoadFromBytes(bytes.data(), bytes.size());
  TBitmap backBuffer(447, 410);
  for (auto _ : state) {
    image.Draw(backBuffer.Canvas(), 0, 0);
    benchmark::DoNotOptimize(backBuffer.ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 447 * 410 * 3);
}
void BM_DrawPicture24(benchmark::State& state) {
  DrawPicture(state, jf24Bit);
}
void BM_DrawPicture8(benchmark::State& state) {
  DrawPicture(state, jf8Bit);
}
BENCHMARK(BM_DrawPicture24);
BENCHMARK(BM_DrawPicture8);

}  // namespace
