#pragma once
// The launcher's background picture: a valley at dusk in warm brown and orange light, a
// castle on the middle ridge against a low sun, pines and dark ground in front; the emblem and
// the name "Tavrinor" in gold at the upper left. The lower part, behind the buttons and the
// row of golden links, is kept dark so the gold reads.

#include <string>

#include "Bitmap.h"
#include "FloatImage.h"
#include "Noise.h"

class TBackground {
 public:
  static constexpr int kWidth = 447;
  static constexpr int kHeight = 410;

  // `fontPath`: the outline font the name is set in.
  explicit TBackground(std::string fontPath);

  TBitmap Paint() const;

 private:
  float FarRidge(float x) const;
  float MiddleRidge(float x) const;
  float NearRidge(float x) const;

  void PaintSky(TFloatImage& image) const;
  void PaintClouds(TFloatImage& image) const;
  void PaintSun(TFloatImage& image) const;
  // `rock`: strength of the strata texture (0 for distant, hazy slopes).
  void PaintRidge(TFloatImage& image, float (TBackground::*ridge)(float) const, TRgb top,
                  TRgb bottom, float rimLight, float rock) const;
  void PaintCastle(TFloatImage& image) const;
  void PaintForest(TFloatImage& image) const;
  void PaintLake(TFloatImage& image) const;
  void PaintBirds(TFloatImage& image) const;
  void PaintMist(TFloatImage& image) const;
  void PaintPines(TFloatImage& image) const;
  void PaintGround(TFloatImage& image) const;
  void PaintEmbers(TFloatImage& image) const;
  void PaintShade(TFloatImage& image) const;
  void PaintGrain(TFloatImage& image) const;
  void PaintEmblem(TFloatImage& image) const;
  void PaintName(TFloatImage& image) const;

  std::string fontPath_;
  TNoise noise_;
};
