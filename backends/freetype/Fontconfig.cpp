#include "Fontconfig.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>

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

struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetHandle = std::unique_ptr<FcFontSet, FontSetDeleter>;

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
// A family name as fontconfig compares it: without blanks, in lower case.
std::string Squeezed(std::string_view name) {
  std::string out;
  for (const unsigned char c : name) {
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(c)));
  }
  return out;
}

// Whether `name` squeezed is `squeezed`, without building the squeezed copy.
bool SqueezedEquals(const char* name, const std::string& squeezed) {
  std::size_t i = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; ++c) {
    if (*c == ' ') continue;
    if (i == squeezed.size() || static_cast<char>(std::tolower(*c)) != squeezed[i]) return false;
    ++i;
  }
  return i == squeezed.size();
}

// The request for `family` in the given style, after the configuration's rules and
// fontconfig's defaults, as every match of ours asks it.
PatternHandle Request(FcConfig* config, const std::string& family, bool bold, bool italic,
                      int pixelsPerEm) {
  PatternHandle request(FcPatternCreate());
  if (!request) return request;
  FcPatternAddString(request.get(), FC_FAMILY, Fc(family.c_str()));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (pixelsPerEm > 0) FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, pixelsPerEm);
  FcConfigSubstitute(config, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  return request;
}

// The face's own pattern as the font caches list it, before any rule edited it, looked up
// among `fonts`, the faces the match chose from.
const FcPattern* Listed(const FcFontSet* fonts, const FcChar8* file, int index) {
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

std::optional<TFontconfigMatch> Described(const FcFontSet* candidates, const FcPattern* found) {
  if (found == nullptr) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;

  TFontconfigMatch match;
  match.File = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(found, FC_INDEX, 0, &match.Index);
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    match.Families.emplace_back(reinterpret_cast<const char*>(name));
  }
  // Debian's 90-synthetic.conf marks a regular face matched for bold as bold, and a roman one
  // matched for italic as oblique, for renderers that embolden and slant on their own; the
  // caller decides that from what the face itself is.
  const FcPattern* own = Listed(candidates, file, match.Index);
  const FcPattern* styled = own != nullptr ? own : found;
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(styled, FC_WEIGHT, 0, &weight);
  match.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(styled, FC_SLANT, 0, &slant);
  match.Italic = slant != FC_SLANT_ROMAN;
  return match;
}
}  // namespace

bool TFontconfigMatch::HasFamily(const std::string& family) const {
  for (const std::string& own : Families) {
    if (TFontconfig::SameFamily(own, family)) return true;
  }
  return false;
}

bool TFontconfig::SameFamily(const std::string& a, const std::string& b) {
  return SqueezedEquals(b.c_str(), Squeezed(a));
}

TFontconfig::TFontconfig(TRules rules) : config_(Load(rules)) {
  if (config_ == nullptr) throw Exception("fontconfig l\344sst sich nicht einrichten");
}

TFontconfig::~TFontconfig() {
  FcConfigDestroy(config_);
}

std::optional<TFontconfigMatch> TFontconfig::Match(const std::string& family, bool bold,
                                                   bool italic, int pixelsPerEm) const {
  const PatternHandle request = Request(config_, family, bold, italic, pixelsPerEm);
  if (!request) return std::nullopt;
  FcResult result = FcResultNoMatch;
  const PatternHandle found(FcFontMatch(config_, request.get(), &result));
  return Described(FcConfigGetFonts(config_, FcSetSystem), found.get());
}

const TFontconfig::TCarriers& TFontconfig::Carriers() const {
  if (carriers_) return *carriers_;
  TCarriers& carriers = carriers_.emplace();
  const FcFontSet* fonts = FcConfigGetFonts(config_, FcSetSystem);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
      std::vector<FcPattern*>& faces = carriers[Squeezed(reinterpret_cast<const char*>(name))];
      // A face that spells one family twice carries it once.
      if (faces.empty() || faces.back() != font) faces.push_back(font);
    }
  }
  return carriers;
}

std::optional<TFontconfigMatch> TFontconfig::MatchOwnFamily(const std::string& family, bool bold,
                                                            bool italic, int pixelsPerEm) const {
  const TCarriers& index = Carriers();
  const auto faces = index.find(Squeezed(family));
  if (faces == index.end()) return std::nullopt;
  FontSetHandle carriers(FcFontSetCreate());
  if (!carriers) return std::nullopt;
  for (FcPattern* font : faces->second) {
    // The set releases what it holds; the face stays the configuration's.
    FcPatternReference(font);
    if (!FcFontSetAdd(carriers.get(), font)) FcPatternDestroy(font);
  }
  if (carriers->nfont == 0) return std::nullopt;
  const PatternHandle request = Request(config_, family, bold, italic, pixelsPerEm);
  if (!request) return std::nullopt;
  FcFontSet* sets[] = {carriers.get()};
  FcResult result = FcResultNoMatch;
  const PatternHandle found(FcFontSetMatch(config_, sets, 1, request.get(), &result));
  return Described(carriers.get(), found.get());
}
