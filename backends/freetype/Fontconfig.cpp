#include "Fontconfig.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "Exceptions.h"

namespace {
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigHandle = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* Fc(const char* s) {
  return reinterpret_cast<const FcChar8*>(s);
}

// The folders of Debian's /etc/fonts/fonts.conf with its own rejections, but none of the rules
// of conf.d: parsing those is most of fontconfig's start-up, and a lookup by a family's own
// name needs none of them. Bitmap faces stay rejected as Debian's 70-no-bitmaps.conf does.
constexpr const char* kFoldersOnly = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont>
    <rejectfont><glob>*.dpkg-tmp</glob></rejectfont>
    <rejectfont>
      <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

FcConfig* LoadFoldersOnly() {
  ConfigHandle config(FcConfigCreate());
  if (!config || !FcConfigParseAndLoadFromMemory(config.get(), Fc(kFoldersOnly), FcTrue) ||
      !FcConfigBuildFonts(config.get())) {
    return nullptr;
  }
  return config.release();
}

FcConfig* Load(TFontconfig::TRules rules) {
  return rules == TFontconfig::TRules::System ? FcInitLoadConfigAndFonts() : LoadFoldersOnly();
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

TFontconfig::TFontconfig(TRules rules) : config_(Load(rules)) {
  if (config_ == nullptr) throw Exception("fontconfig lässt sich nicht einrichten");
}

TFontconfig::~TFontconfig() {
  FcConfigDestroy(config_);
}

std::optional<TFontconfigMatch> TFontconfig::Match(const std::string& family, bool bold,
                                                   bool italic, int pixelsPerEm) const {
  PatternHandle request(FcPatternCreate());
  if (!request) return std::nullopt;
  FcPatternAddString(request.get(), FC_FAMILY, Fc(family.c_str()));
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
  // Debian's 90-synthetic.conf marks a regular face matched for bold as bold, and a roman one
  // matched for italic as oblique, for renderers that embolden and slant on their own; the
  // caller decides that from what the face itself is.
  const FcPattern* own = Listed(file, match.Index);
  const FcPattern* styled = own != nullptr ? own : found.get();
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(styled, FC_WEIGHT, 0, &weight);
  match.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(styled, FC_SLANT, 0, &slant);
  match.Italic = slant != FC_SLANT_ROMAN;
  return match;
}

const FcPattern* TFontconfig::Listed(const FcChar8* file, int index) const {
  const FcFontSet* fonts = FcConfigGetFonts(config_, FcSetSystem);
  if (fonts == nullptr) return nullptr;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    FcChar8* path = nullptr;
    int own = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetInteger(font, FC_INDEX, 0, &own) == FcResultMatch && own == index &&
        std::strcmp(reinterpret_cast<const char*>(path), reinterpret_cast<const char*>(file)) ==
            0) {
      return font;
    }
  }
  return nullptr;
}
