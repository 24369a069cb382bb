#pragma once
// One face at the size of one font: its cell metrics and the glyphs of the 256 byte values,
// rendered on first use.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "CellMetrics.h"
#include "FaceHandle.h"
#include "FaceLocator.h"
#include "Glyph.h"
#include "GlyphRasterizer.h"

class TSizedFace {
 public:
  // Throws Exception when the face cannot be opened or sized.
  TSizedFace(FT_Library library, const TFaceSource& source, int height);

  const TCellMetrics& Metrics() const { return metrics_; }
  // Valid until the next call: glyphs too big to keep share one slot.
  const TGlyph& Glyph(std::uint8_t byte);
  int Advance(std::uint8_t byte);
  // tmAveCharWidth: the figure the face gives for its size (TFaceSizer::AverageCharWidth), else
  // the advance of "x"; one more with synthetic bold, which widens every advance by one.
  int AverageCharWidth();

  std::string FamilyName() const;
  std::string StyleName() const;
  const TFaceSource& Source() const { return source_; }

 private:
  // Glyphs whose runs take more bytes than this are rendered afresh each time rather than
  // kept, so that a face holds at most 256 times this much ink.
  static constexpr std::size_t MaxCachedInk = 64 * 64;

  TFaceSource source_;
  TFaceHandle face_;
  TCellMetrics metrics_;
  TGlyphRasterizer rasterizer_;
  std::array<std::unique_ptr<TGlyph>, 256> glyphs_;
  std::array<int, 256> advances_;  // -1 until known
  int averageCharWidth_;           // 0 when the face gives none
  TGlyph scratch_;                 // the last uncached glyph
};
