#pragma once
// Lettering from an outline font file through FreeType, unhinted and placed at fractional
// pen positions, so the same font file gives the same coverage on every build.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCoverage {
  int Width = 0;
  int Height = 0;
  int Baseline = 0;          // row of the baseline, counted from the top
  std::vector<float> Alpha;  // row-major, 0..1

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0.0f;
    return Alpha[static_cast<std::size_t>(y) * Width + x];
  }
};

class TLettering {
 public:
  // Throws Exception when the font cannot be read.
  explicit TLettering(const std::string& fontPath);
  ~TLettering();
  TLettering(const TLettering&) = delete;
  TLettering& operator=(const TLettering&) = delete;

  // `text` set in one line at `pixelSize` (the em in pixels); `tracking` adds that many
  // pixels between letters. The coverage has a margin of `margin` pixels on every side.
  TCoverage Render(std::string_view text, double pixelSize, double tracking, int margin) const;

 private:
  struct TFace;
  std::unique_ptr<TFace> face_;
};
