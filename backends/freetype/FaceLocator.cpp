#include "FaceLocator.h"

#include <algorithm>
#include <iterator>

#include "Exceptions.h"
#include "FaceSizer.h"

namespace {
struct TStandIn {
  const char* Requested;
  const char* Family;
  bool BitmapFolder;  // found in the bitmap font folder, not through fontconfig
};

// Free faces closest to the Windows faces the layouts name.
constexpr TStandIn kStandIns[] = {
    // Metric-compatible with Arial: the same advance widths, so captions measure alike.
    {"Arial", "Liberation Sans", false},
    // No free face matches Verdana's metrics; DejaVu Sans shares its wide, open design.
    {"Verdana", "DejaVu Sans", false},
    // Wine's bitmap strikes of MS Sans Serif reproduce its cell heights and widths.
    {"MS Sans Serif", "MS Sans Serif", true},
};

const TStandIn* StandInFor(const std::string& requested) {
  for (const TStandIn& standIn : kStandIns)
    if (TFontconfig::SameFamily(standIn.Requested, requested)) return &standIn;
  return nullptr;
}

// Of `candidates`, those of the asked weight, then of the asked slant, where there are any: what
// no candidate has is synthesized.
template <typename T>
void PreferStyle(std::vector<T>& candidates, bool bold, bool italic) {
  auto keepIf = [&candidates](auto wanted) {
    std::vector<T> kept;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept), wanted);
    if (!kept.empty()) candidates = std::move(kept);
  };
  keepIf([bold](const T& c) { return c.Bold == bold; });
  keepIf([italic](const T& c) { return c.Italic == italic; });
}

// The strike nearest to the request without exceeding it, else the smallest: raster fonts
// never grow past the height asked for while a smaller strike exists.
const TBitmapStrike* ChooseStrike(const std::vector<TBitmapStrike>& strikes, int height) {
  const bool byCharacter = height < 0;
  const long target = height == 0 ? TFaceSizer::DefaultCellHeight
                                  : (byCharacter ? -static_cast<long>(height) : height);
  auto sizeOf = [byCharacter](const TBitmapStrike* s) {
    return byCharacter ? s->CharacterHeight() : s->CellHeight;
  };
  const TBitmapStrike* fitting = nullptr;
  const TBitmapStrike* smallest = nullptr;
  for (const TBitmapStrike& s : strikes) {
    const int size = sizeOf(&s);
    if (size <= target && (fitting == nullptr || size > sizeOf(fitting))) fitting = &s;
    if (smallest == nullptr || size < sizeOf(smallest)) smallest = &s;
  }
  return fitting != nullptr ? fitting : smallest;
}

// fontconfig lists each strike of a bitmap font file as a face of its own, sized by its em:
// a request by character height names the strike. Cell heights are left to the sizer.
int EmForStrikes(int height) {
  return height < 0 && height > -TFaceSizer::MaxPixels ? -height : 0;
}
}  // namespace

TFaceLocator::TFaceLocator(FT_Library library, std::string bitmapFolder, std::string mediumFolder)
    : library_(library),
      mediumFaces_(std::move(mediumFolder)),
      bitmapFaces_(std::move(bitmapFolder)) {}

TFaceSource TFaceLocator::Locate(const TFont& font) {
  const bool bold = (font.Style & fsBold) != 0;
  const bool italic = (font.Style & fsItalic) != 0;
  const TStandIn* standIn = StandInFor(font.Name);
  TFaceSource source;
  if (FromMedium(font.Name, font.Height, bold, italic, source)) return source;
  if (standIn != nullptr && FromMedium(standIn->Family, font.Height, bold, italic, source))
    return source;
  if (FromFontconfig(font.Name, font.Height, bold, italic, source)) return source;
  if (standIn != nullptr) {
    const bool found = standIn->BitmapFolder
                           ? FromBitmapFolder(standIn->Family, font.Height, bold, italic, source)
                           : FromFontconfig(standIn->Family, font.Height, bold, italic, source);
    if (found) return source;
  }
  // The system's own choice for a face it lacks, as Windows' font mapper substitutes.
  const auto fallback = SystemRules().Match(font.Name, bold, italic, EmForStrikes(font.Height));
  if (!fallback) throw Exception("Keine Schriftart f\374r \"" + font.Name + "\" gefunden");
  return {fallback->File, fallback->Index, bold && !fallback->Bold, italic && !fallback->Italic};
}

bool TFaceLocator::FromMedium(const std::string& family, int height, bool bold, bool italic,
                              TFaceSource& out) {
  std::vector<TBitmapStrike> strikes = mediumFaces_.Strikes(library_, family);
  if (!strikes.empty()) {
    PreferStyle(strikes, bold, italic);
    const TBitmapStrike* strike = ChooseStrike(strikes, height);
    out = {strike->Path, strike->Index, bold && !strike->Bold, italic && !strike->Italic};
    return true;
  }
  std::vector<TOutlineFace> outlines = mediumFaces_.Outlines(library_, family);
  // Bold and italic can be added to a face, never taken away: a medium that carries only the
  // bold face leaves the regular one to the desktop.
  outlines.erase(std::remove_if(outlines.begin(), outlines.end(),
                                [bold, italic](const TOutlineFace& face) {
                                  return (face.Bold && !bold) || (face.Italic && !italic);
                                }),
                 outlines.end());
  if (outlines.empty()) return false;
  PreferStyle(outlines, bold, italic);
  const TOutlineFace& face = outlines.front();
  out = {face.Path, face.Index, bold && !face.Bold, italic && !face.Italic};
  return true;
}

bool TFaceLocator::FromFontconfig(const std::string& family, int height, bool bold, bool italic,
                                  TFaceSource& out) {
  const auto match = Installed().MatchOwnFamily(family, bold, italic, EmForStrikes(height));
  if (!match) return false;
  out = {match->File, match->Index, bold && !match->Bold, italic && !match->Italic};
  return true;
}

const TFontconfig& TFaceLocator::Installed() {
  if (!installed_) installed_ = std::make_unique<TFontconfig>(TFontconfig::TRules::FoldersOnly);
  return *installed_;
}

const TFontconfig& TFaceLocator::SystemRules() {
  if (!systemRules_) systemRules_ = std::make_unique<TFontconfig>(TFontconfig::TRules::System);
  return *systemRules_;
}

bool TFaceLocator::FromBitmapFolder(const std::string& family, int height, bool bold, bool italic,
                                    TFaceSource& out) {
  std::vector<TBitmapStrike> strikes = bitmapFaces_.Strikes(library_, family);
  if (strikes.empty()) return false;
  PreferStyle(strikes, bold, italic);
  const TBitmapStrike* strike = ChooseStrike(strikes, height);
  out = {strike->Path, strike->Index, bold && !strike->Bold, italic && !strike->Italic};
  return true;
}
