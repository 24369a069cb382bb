#include "Fontconfig.h"

#include <cctype>
#include <memory>

#include "Exceptions.h"

namespace {
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}
}  // namespace

bool TFontconfigMatch::HasFamily(const std::string& family) const {
  for (const std::string& own : Families) {
    if (TFontconfig::SameFamily(own, family)) return true;
  }
  return false;
}

bool TFontconfig::SameFamily(const std::string& a, const std::string& b) {
  auto squeeze = [](const std::string& s) {
    std::string out;
    for (const unsigned char c : s) {
      if (c != ' ') out.push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
  };
  return squeeze(a) == squeeze(b);
}

TFontconfig::TFontconfig() : config_(FcInitLoadConfigAndFonts()) {
  if (config_ == nullptr) throw Exception("fontconfig lässt sich nicht einrichten");
}

TFontconfig::~TFontconfig() {
  FcConfigDestroy(config_);
}

std::optional<TFontconfigMatch> TFontconfig::Match(const std::string& family, bool bold,
                                                   bool italic, int pixelsPerEm) const {
  PatternHandle request(FcPatternCreate());
  if (!request) return std::nullopt;
  FcPatternAddString(request.get(), FC_FAMILY, Fc(family));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (pixelsPerEm > 0) FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, pixelsPerEm);
  FcConfigSubstitute(config_, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());

  FcResult result = FcResultNoMatch;
  PatternHandle found(FcFontMatch(config_, request.get(), &result));
  if (!found) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;

  TFontconfigMatch match;
  match.File = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.Index);
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(found.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    match.Families.emplace_back(reinterpret_cast<const char*>(name));
  }
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
  match.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(found.get(), FC_SLANT, 0, &slant);
  match.Italic = slant != FC_SLANT_ROMAN;
  return match;
}
