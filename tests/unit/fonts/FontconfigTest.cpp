#include "Fontconfig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {
// A family name as fontconfig compares it: without blanks, in lower case.
std::string Squeezed(const std::string& name) {
  std::string out;
  for (const unsigned char c : name) {
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(c)));
  }
  return out;
}

// fontconfig as every other program on the machine sees it: the system's whole configuration,
// asked through its plain interface.
class TSystemReference {
 public:
  TSystemReference() : config_(FcInitLoadConfigAndFonts()) {}
  ~TSystemReference() { FcConfigDestroy(config_); }
  TSystemReference(const TSystemReference&) = delete;
  TSystemReference& operator=(const TSystemReference&) = delete;

  std::vector<std::string> Families() const {
    std::set<std::string> names;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config_, all, objects);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      FcChar8* name = nullptr;
      for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
           ++n) {
        names.insert(reinterpret_cast<const char*>(name));
      }
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    return {names.begin(), names.end()};
  }

  struct TFace {
    std::string File;
    int Index = 0;
    bool CarriesFamily = false;
  };

  TFace Match(const std::string& family, bool bold, bool italic, int pixelsPerEm) const {
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(request, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (pixelsPerEm > 0) FcPatternAddDouble(request, FC_PIXEL_SIZE, pixelsPerEm);
    FcConfigSubstitute(config_, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config_, request, &result);
    TFace face;
    FcChar8* text = nullptr;
    if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &text) == FcResultMatch) {
      face.File = reinterpret_cast<const char*>(text);
      FcPatternGetInteger(found, FC_INDEX, 0, &face.Index);
      for (int n = 0; FcPatternGetString(found, FC_FAMILY, n, &text) == FcResultMatch; ++n) {
        if (Squeezed(reinterpret_cast<const char*>(text)) == Squeezed(family))
          face.CarriesFamily = true;
      }
    }
    if (found != nullptr) FcPatternDestroy(found);
    FcPatternDestroy(request);
    return face;
  }

 private:
  FcConfig* config_;
};

const TSystemReference& Reference() {
  static const TSystemReference reference;
  return reference;
}

const TFontconfig& FoldersOnly() {
  static const TFontconfig fontconfig(TFontconfig::TRules::FoldersOnly);
  return fontconfig;
}

const TFontconfig& SystemRules() {
  static const TFontconfig fontconfig(TFontconfig::TRules::System);
  return fontconfig;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every family installed, and the Windows names the layouts use, in every style and at the
// sizes the layouts draw: read without the system's rules, a family the system has is the very
// face the system's configuration gives for it, and one it lacks is missing from both.
// MatchOwnFamily chooses among the faces of the family alone, and chooses the same.
TEST(FontconfigFolders, FindInstalledFamiliesAsTheSystemConfigurationDoes) {
  std::vector<std::string> families = Reference().Families();
  ASSERT_FALSE(families.empty());
  // Names as layouts may spell them: fontconfig ignores case and blanks.
  for (const char* name : {"Arial", "Verdana", "MS Sans Serif", "Keine solche Schrift",
                           "liberationsans", "DEJAVU SANS"}) {
    families.emplace_back(name);
  }
  int installed = 0;
  for (const std::string& family : families) {
    for (const int style : {0, 1, 2, 3}) {
      const bool bold = (style & 1) != 0;
      const bool italic = (style & 2) != 0;
      for (const int pixels : {0, 9, 11}) {
        const TSystemReference::TFace expected = Reference().Match(family, bold, italic, pixels);
        const auto match = FoldersOnly().Match(family, bold, italic, pixels);
        ASSERT_TRUE(match.has_value()) << family;
        const std::string what = family + " bold " + std::to_string(bold) + " italic " +
                                 std::to_string(italic) + " px " + std::to_string(pixels);
        EXPECT_EQ(match->HasFamily(family), expected.CarriesFamily) << what;
        const auto own = FoldersOnly().MatchOwnFamily(family, bold, italic, pixels);
        EXPECT_EQ(own.has_value(), expected.CarriesFamily) << what;
        if (!expected.CarriesFamily || !own) continue;
        ++installed;
        EXPECT_EQ(match->File, expected.File) << what;
        EXPECT_EQ(match->Index, expected.Index) << what;
        EXPECT_EQ(own->File, expected.File) << what;
        EXPECT_EQ(own->Index, expected.Index) << what;
        EXPECT_EQ(own->Bold, match->Bold) << what;
        EXPECT_EQ(own->Italic, match->Italic) << what;
      }
    }
  }
  // The stand-ins the README names are installed at the least.
  EXPECT_GT(installed, 0);
}

TEST(FontconfigFolders, BitmapFacesStayRejected) {
  // xfonts-base puts bitmap faces into /usr/share/fonts; Debian's rules reject them, and so
  // do we: "Fixed" is not offered as itself.
  const auto fixed = FoldersOnly().Match("Fixed", false, false, 13);
  ASSERT_TRUE(fixed.has_value());
  EXPECT_FALSE(fixed->HasFamily("Fixed")) << fixed->File;
  EXPECT_FALSE(EndsWith(fixed->File, ".pcf.gz")) << fixed->File;
  EXPECT_FALSE(FoldersOnly().MatchOwnFamily("Fixed", false, false, 13).has_value());
}

// The style a match reports is the face's own, so that the font engine embolden or slants what
// the face lacks. The system's rules mark a regular face as bold when bold was asked for.
struct TStyleCase {
  const char* Family;
  bool AskBold;
  bool AskItalic;
  bool FaceBold;
  bool FaceItalic;
};

const TStyleCase kStyleCases[] = {
    {"Liberation Sans", true, true, true, true},
    {"Liberation Sans", false, false, false, false},
    {"DejaVu Sans", true, false, true, false},
    {"DejaVu Sans", false, true, false, true},
    // fonts-urw-base35: Dingbats has one regular face, Z003 only a medium italic one.
    {"D050000L", true, false, false, false},
    {"D050000L", false, true, false, false},
    {"D050000L", true, true, false, false},
    {"Z003", true, false, false, true},
};

void PrintTo(const TStyleCase& c, std::ostream* os) {
  *os << c.Family << (c.AskBold ? " bold" : "") << (c.AskItalic ? " italic" : "");
}

class FontconfigStyle : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(FontconfigStyle, IsTheFacesOwnInBothConfigurations) {
  const TStyleCase& c = GetParam();
  for (const TFontconfig* fontconfig : {&FoldersOnly(), &SystemRules()}) {
    const auto match = fontconfig->Match(c.Family, c.AskBold, c.AskItalic);
    ASSERT_TRUE(match.has_value());
    ASSERT_TRUE(match->HasFamily(c.Family)) << match->File;
    EXPECT_EQ(match->Bold, c.FaceBold) << match->File;
    EXPECT_EQ(match->Italic, c.FaceItalic) << match->File;
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, FontconfigStyle, ::testing::ValuesIn(kStyleCases));

TEST(FontconfigSystem, NameNotInstalledGetsTheSystemsChoice) {
  for (const char* name : {"Keine solche Schrift", "Arial", "Tahoma", "sans-serif"}) {
    const auto match = SystemRules().Match(name, false, false);
    ASSERT_TRUE(match.has_value()) << name;
    EXPECT_EQ(match->File, Reference().Match(name, false, false, 0).File) << name;
  }
}
}  // namespace

namespace {
TEST(FontconfigNames, FamiliesCompareIgnoringCaseAndBlanks) {
  struct Case {
    const char* A;
    const char* B;
    bool Same;
  };
  const Case cases[] = {
      {"MS Sans Serif", "ms sansserif", true},
      {"Arial", " A R I A L ", true},
      {"DejaVu Sans", "DejaVuSans", true},
      {"Arial", "Arial Black", false},
      {"Arial Black", "Arial", false},
      {"Aria", "Arial", false},
      {"Arial", "", false},
      {"", "  ", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TFontconfig::SameFamily(c.A, c.B), c.Same) << '"' << c.A << "\" \"" << c.B << '"';
    EXPECT_EQ(TFontconfig::SameFamily(c.B, c.A), c.Same) << '"' << c.B << "\" \"" << c.A << '"';
  }
}
}  // namespace
