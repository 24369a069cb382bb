#include "FreeTypeFontEngine.h"

#include <climits>

#include "FaceCache.h"
#include "FreeTypeLibrary.h"
#include "TextPainter.h"

class TFreeTypeFontEngine::TImpl {
 public:
  TImpl(std::string bitmapFolder, std::string mediumFolder)
      : cache(library.Handle(), std::move(bitmapFolder), std::move(mediumFolder)) {}

  TFreeTypeLibrary library;  // declared first: outlives every face
  TFaceCache cache;
};

TFreeTypeFontEngine::TFreeTypeFontEngine(std::string bitmapFolder, std::string mediumFolder)
    : impl_(std::make_unique<TImpl>(std::move(bitmapFolder), std::move(mediumFolder))) {}

TFreeTypeFontEngine::~TFreeTypeFontEngine() = default;

std::string TFreeTypeFontEngine::DefaultBitmapFolder() {
  return TFaceLocator::DefaultBitmapFolder;
}

// As GetTextExtentPoint32: the sum of the hinted whole-pixel advances, without kerning, and
// the cell height whatever the text.
TTextExtent TFreeTypeFontEngine::Measure(const TFont& font, std::string_view text) {
  TSizedFace& face = impl_->cache.For(font);
  long long width = 0;
  for (const char c : text) width += face.Advance(static_cast<std::uint8_t>(c));
  TTextExtent extent;
  extent.Width = static_cast<int>(std::min<long long>(width, INT_MAX));
  extent.Height = face.Metrics().CellHeight();
  return extent;
}

int TFreeTypeFontEngine::AverageCharWidth(const TFont& font) {
  return impl_->cache.For(font).AverageCharWidth();
}

void TFreeTypeFontEngine::Draw(const TFont& font, std::string_view text, TBitmap& target, int x,
                               int y, const TRect& clip, TColor rgb) {
  if (text.empty() || target.Empty()) return;
  TSizedFace& face = impl_->cache.For(font);
  TTextPainter painter(target, clip, rgb);
  painter.Paint(face, text, x, y,
                {(font.Style & fsUnderline) != 0, (font.Style & fsStrikeOut) != 0});
}

TFaceDescription TFreeTypeFontEngine::Describe(const TFont& font) {
  TSizedFace& face = impl_->cache.For(font);
  TFaceDescription d;
  d.Family = face.FamilyName();
  d.Style = face.StyleName();
  d.File = face.Source().Path;
  d.FaceIndex = face.Source().Index;
  d.SyntheticBold = face.Source().SynthesizeBold;
  d.SyntheticItalic = face.Source().SynthesizeItalic;
  d.Ascent = face.Metrics().Ascent;
  d.Descent = face.Metrics().Descent;
  d.UnderlinePosition = face.Metrics().UnderlinePosition;
  d.UnderlineThickness = face.Metrics().UnderlineThickness;
  d.AverageCharWidth = face.AverageCharWidth();
  return d;
}
