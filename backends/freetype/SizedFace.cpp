#include "SizedFace.h"

#include "Exceptions.h"
#include "FaceSizer.h"

namespace {
TFaceHandle OpenOrThrow(FT_Library library, const TFaceSource& source) {
  TFaceHandle face = OpenFace(library, source.Path, source.Index);
  if (!face) throw Exception("Schriftdatei nicht lesbar: " + source.Path);
  return face;
}
}  // namespace

TSizedFace::TSizedFace(FT_Library library, const TFaceSource& source, int height)
    : source_(source),
      face_(OpenOrThrow(library, source)),
      metrics_(TFaceSizer::Apply(face_.get(), height)),
      rasterizer_(library, face_.get(), source.SynthesizeBold, source.SynthesizeItalic),
      averageCharWidth_(TFaceSizer::AverageCharWidth(face_.get())) {
  advances_.fill(-1);
}

int TSizedFace::AverageCharWidth() {
  // The advance of "x" has the synthetic pixel already.
  if (averageCharWidth_ <= 0) return Advance('x');
  return averageCharWidth_ + (source_.SynthesizeBold ? 1 : 0);
}

int TSizedFace::Advance(std::uint8_t byte) {
  if (advances_[byte] < 0) advances_[byte] = Glyph(byte).Advance;
  return advances_[byte];
}

const TGlyph& TSizedFace::Glyph(std::uint8_t byte) {
  std::unique_ptr<TGlyph>& cached = glyphs_[byte];
  if (cached) return *cached;
  TGlyph glyph = rasterizer_.Render(byte);
  advances_[byte] = glyph.Advance;
  if (glyph.Runs.size() * sizeof(TInkRun) > MaxCachedInk) {
    // Keep the advance for measuring; the ink of huge glyphs is not worth the memory.
    scratch_ = std::move(glyph);
    return scratch_;
  }
  glyph.Runs.shrink_to_fit();
  cached = std::make_unique<TGlyph>(std::move(glyph));
  return *cached;
}

std::string TSizedFace::FamilyName() const {
  return face_->family_name != nullptr ? face_->family_name : std::string();
}

std::string TSizedFace::StyleName() const {
  return face_->style_name != nullptr ? face_->style_name : std::string();
}
