#pragma once
// The Linux font engine: faces found through fontconfig (or our stand-ins for the Windows
// faces the layouts name), glyphs from FreeType, measured and drawn as GDI does it.

#include <memory>
#include <string>
#include <string_view>

#include "FontEngine.h"

// What a font resolves to; for diagnostics and tests.
struct TFaceDescription {
  std::string Family;
  std::string Style;
  std::string File;
  int FaceIndex = 0;
  bool SyntheticBold = false;
  bool SyntheticItalic = false;
  int Ascent = 0;
  int Descent = 0;
  int UnderlinePosition = 0;  // above the baseline; negative: below
  int UnderlineThickness = 0;
  int AverageCharWidth = 0;
};

class TFreeTypeFontEngine : public TFontEngine {
 public:
  // `bitmapFolder` holds Windows bitmap fonts (.fon) that fontconfig does not offer;
  // `mediumFolder` the faces a medium carries for its captions, taken before any other.
  explicit TFreeTypeFontEngine(std::string bitmapFolder = DefaultBitmapFolder(),
                               std::string mediumFolder = {});
  ~TFreeTypeFontEngine() override;
  TFreeTypeFontEngine(const TFreeTypeFontEngine&) = delete;
  TFreeTypeFontEngine& operator=(const TFreeTypeFontEngine&) = delete;

  static std::string DefaultBitmapFolder();

  TTextExtent Measure(const TFont& font, std::string_view text) override;
  // The face's own average width at the size, as Windows takes it for the face it draws with
  // (see TSizedFace::AverageCharWidth). A stand-in's figure is the stand-in's.
  int AverageCharWidth(const TFont& font) override;
  void Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
            const TRect& clip, TColor rgb) override;

  TFaceDescription Describe(const TFont& font);

 private:
  class TImpl;
  std::unique_ptr<TImpl> impl_;
};
