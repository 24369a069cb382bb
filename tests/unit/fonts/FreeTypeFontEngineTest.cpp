#include "FreeTypeFontEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "FontTestSupport.h"
#include "ReferenceGlyphs.h"
#include "TabbedLine.h"

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The label and button captions with the extents the layout stores (measured on Windows) and
// the extents the stand-in faces give them, measured once and pinned: Liberation Sans and
// Wine's MS Sans Serif match Windows' widths; DejaVu Sans Bold is a pixel narrower for
// "DirectX:"; Liberation Sans has no VDMX record, so its cell is two rows shorter than Arial's.
struct TCaption {
  const char* Name;
  TFont (*Font)();
  const char* Text;
  int WindowsWidth;
  int WindowsHeight;
  int StandInWidth;
  int StandInHeight;
};
void PrintTo(const TCaption& c, std::ostream* os) {
  *os << c.Name;
}

const TCaption kCaptions[] = {
    {"Label1", HeadingFont, "DirectX:", 51, 13, 50, 13},
    {"Label3", HeadingFont, "Updates:", 57, 13, 57, 13},
    {"lDirectX1", LinkFont, "f\374r Win95", 41, 12, 41, 10},
    {"lDirectX2", LinkFont, "f\374r Win98/Me", 56, 12, 56, 10},
    {"lDirectX3", LinkFont, "f\374r Win2000", 51, 12, 51, 10},
    {"lFontsupdate", LinkFont, "Schriftarten", 49, 12, 49, 10},
    {"lIE", LinkFont, "InternetExplorer 5.5", 82, 12, 82, 10},
    {"bInstallationStarten", ButtonFont, "Installation starten", 85, 13, 85, 13},
    {"bBeenden", ButtonFont, "Beenden", 43, 13, 43, 13},
};

class CaptionExtentTest : public ::testing::TestWithParam<TCaption> {};

// Recorded for every caption against the Windows figures, which the stand-ins cannot promise in
// general, and held to the stand-ins' own.
TEST_P(CaptionExtentTest, MeasuresThePinnedStandInExtent) {
  const TCaption& c = GetParam();
  const TTextExtent e = Engine().Measure(c.Font(), c.Text);
  const TFaceDescription face = Engine().Describe(c.Font());
  const std::string line = std::to_string(e.Width) + "x" + std::to_string(e.Height) + " (Windows " +
                           std::to_string(c.WindowsWidth) + "x" + std::to_string(c.WindowsHeight) +
                           ", " + face.Family + " " + face.Style + ")";
  ::testing::Test::RecordProperty(c.Name, line);
  std::printf("%-22s %s\n", c.Name, line.c_str());
  EXPECT_EQ(e.Width, c.StandInWidth);
  EXPECT_EQ(e.Height, c.StandInHeight);
}

INSTANTIATE_TEST_SUITE_P(Labels, CaptionExtentTest, ::testing::ValuesIn(kCaptions),
                         [](const auto& info) { return std::string(info.param.Name); });

// Liberation Sans shares Arial's advance widths, and hinted by the version 35 interpreter
// it rounds them to the same whole pixels as Windows did for the five links.
TEST(CaptionWidths, ArialLinksMatchWindowsWidths) {
  for (const TCaption& c : kCaptions) {
    if (c.Font == LinkFont) {
      EXPECT_EQ(Engine().Measure(LinkFont(), c.Text).Width, c.WindowsWidth) << c.Name;
    }
  }
}

// Wine's MS Sans Serif carries the character widths and the 13-row cell of the Windows face.
TEST(CaptionWidths, MsSansSerifMatchesWindowsExtents) {
  for (const TCaption& c : kCaptions) {
    if (c.Font == ButtonFont) {
      const TTextExtent e = Engine().Measure(ButtonFont(), c.Text);
      EXPECT_EQ(e.Width, c.WindowsWidth) << c.Name;
      EXPECT_EQ(e.Height, 13) << c.Name;
    }
  }
}

TEST(FaceLookup, StandInsForTheWindowsFaces) {
  const TFaceDescription arial = Engine().Describe(LinkFont());
  EXPECT_EQ(arial.Family, "Liberation Sans");
  EXPECT_FALSE(arial.SyntheticBold);

  const TFaceDescription verdanaBold = Engine().Describe(HeadingFont());
  EXPECT_EQ(verdanaBold.Family, "DejaVu Sans");
  EXPECT_EQ(verdanaBold.Style, "Bold");
  EXPECT_FALSE(verdanaBold.SyntheticBold);

  const TFaceDescription verdana = Engine().Describe(MakeFont("verdana", -11));
  EXPECT_EQ(verdana.Family, "DejaVu Sans");
  EXPECT_NE(verdana.Style, "Bold");

  const TFaceDescription sansSerif = Engine().Describe(ButtonFont());
  EXPECT_EQ(sansSerif.Family, "MS Sans Serif");
  EXPECT_TRUE(EndsWith(sansSerif.File, "/sserife.fon")) << sansSerif.File;
}

TEST(FaceLookup, InstalledFaceIsTakenByItsOwnName) {
  for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
    EXPECT_EQ(Engine().Describe(MakeFont(family, -12)).Family, family);
  }
}

TEST(FaceLookup, UnknownNameFallsBackToTheSystemsChoice) {
  const TFont unknown = MakeFont("Keine solche Schrift", -11);
  const TFaceDescription face = Engine().Describe(unknown);
  EXPECT_FALSE(face.Family.empty());
  EXPECT_NE(face.Family, unknown.Name);
  const TTextExtent e = Engine().Measure(unknown, "Beenden");
  EXPECT_GT(e.Width, 0);
  EXPECT_GT(e.Height, 0);
  TBitmap bitmap = FilledBitmap(80, 30, kBackground);
  Engine().Draw(unknown, "Beenden", bitmap, 2, 2, bitmap.BoundsRect(), clBlack);
  EXPECT_FALSE(ChangedPixels(bitmap, kBackground).empty());
}

// An installed family without a bold or italic face is emboldened and slanted by us, whatever
// the system's rules claim about the face they matched.
TEST(FaceLookup, InstalledFamilyWithoutBoldOrItalicFaceIsSynthesized) {
  const TFaceDescription boldItalic =
      Engine().Describe(MakeFont("D050000L", -12, fsBold | fsItalic));
  EXPECT_EQ(boldItalic.Family, "D050000L");
  EXPECT_TRUE(boldItalic.SyntheticBold);
  EXPECT_TRUE(boldItalic.SyntheticItalic);
  const TFaceDescription bold = Engine().Describe(MakeFont("Z003", -12, fsBold | fsItalic));
  EXPECT_EQ(bold.Family, "Z003");
  EXPECT_TRUE(bold.SyntheticBold);
  EXPECT_FALSE(bold.SyntheticItalic);
  const TFaceDescription real =
      Engine().Describe(MakeFont("Liberation Sans", -12, fsBold | fsItalic));
  EXPECT_FALSE(real.SyntheticBold);
  EXPECT_FALSE(real.SyntheticItalic);
}

TEST(FaceLookup, BoldWithoutBoldFaceIsSimulatedOnePixelWider) {
  const std::string text = "Beenden";
  const TFont regular = ButtonFont();
  const TFont bold = MakeFont("MS Sans Serif", -11, fsBold);
  EXPECT_TRUE(Engine().Describe(bold).SyntheticBold);
  EXPECT_EQ(Engine().Measure(bold, text).Width,
            Engine().Measure(regular, text).Width + static_cast<int>(text.size()));
  EXPECT_EQ(Engine().Measure(bold, text).Height, Engine().Measure(regular, text).Height);
}

// GetTextExtentPoint32 adds no kerning: "AV" is as wide as "A" and "V" apart, although
// Liberation Sans kerns that pair.
TEST(TextMeasure, WidthIsSumOfAdvancesWithoutKerning) {
  const TFont font = MakeFont("Arial", -24);
  const std::string pairs[] = {"AV", "To", "Wa", "LT", "f\374r Win95"};
  for (const std::string& s : pairs) {
    int sum = 0;
    for (const char c : s) sum += Engine().Measure(font, std::string(1, c)).Width;
    EXPECT_EQ(Engine().Measure(font, s).Width, sum) << s;
  }
}

// Tab stops come from the average width Windows reports for the face it draws with. The
// figures were read from the font files by hand: OS/2 xAvgCharWidth 1208 of 2048 for
// Liberation Sans and 1173 of 2048 for DejaVu Sans Bold, scaled to the em with halves rounded
// up; sserife.fon's 13-pixel strike records 5. Simulated bold adds a pixel, as to every advance.
TEST(TextMeasure, AverageWidthIsTheDrawnFacesOwnFigure) {
  const struct {
    const char* Name;
    TFont Font;
    int Expected;
  } cases[] = {
      {"Arial -9: Liberation Sans", LinkFont(), 5},                // 5.31
      {"Arial -24: Liberation Sans", MakeFont("Arial", -24), 14},  // 14.16
      {"Verdana bold -11: DejaVu Sans Bold", HeadingFont(), 6},    // 6.30
      {"MS Sans Serif -11: sserife.fon", ButtonFont(), 5},
      {"MS Sans Serif bold -11: simulated", MakeFont("MS Sans Serif", -11, fsBold), 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Engine().AverageCharWidth(c.Font), c.Expected) << c.Name;
    EXPECT_EQ(Engine().Describe(c.Font).AverageCharWidth, c.Expected) << c.Name;
  }
}

// A caption with tabs, as a label measures it: the link font's stops lie every 8 * 5 pixels.
TEST(TextMeasure, TabbedCaptionStopsEveryEightAverageWidths) {
  const TFont font = LinkFont();
  const TTabbedLine line(Engine(), font, "f\374r\tWin95\t\tX");
  ASSERT_EQ(line.Runs().size(), 3u);
  EXPECT_EQ(line.Runs()[0].Left, 0);
  EXPECT_EQ(line.Runs()[1].Left, 40);
  const int win95 = Engine().Measure(font, "Win95").Width;
  ASSERT_LT(win95, 40);
  EXPECT_EQ(line.Runs()[2].Left, 120);
  EXPECT_EQ(line.Extent().Width, 120 + Engine().Measure(font, "X").Width);
  EXPECT_EQ(line.Extent().Height, Engine().Measure(font, "").Height);
}

TEST(TextMeasure, EmptyTextHasNoWidthButTheCellHeight) {
  for (const TFont& font : {HeadingFont(), LinkFont(), ButtonFont()}) {
    const TTextExtent empty = Engine().Measure(font, "");
    EXPECT_EQ(empty.Width, 0);
    EXPECT_EQ(empty.Height, Engine().Measure(font, "x").Height);
  }
}

TEST(TextMeasure, ByteIsNotReadAsUtf8) {
  // "ü" in UTF-8 is two bytes; in our code page it is one character of one advance.
  const TFont font = LinkFont();
  EXPECT_EQ(Engine().Measure(font, "\374").Width, Engine().Measure(font, "u").Width);
  EXPECT_NE(Engine().Measure(font, "\303\274").Width, Engine().Measure(font, "\374").Width);
}

TEST(TextMeasure, ExtremeHeightsStaySane) {
  for (const int height : {INT_MIN, -100000, -1, 0, 1, 100000, INT_MAX}) {
    const TTextExtent e = Engine().Measure(MakeFont("Arial", height), "W");
    EXPECT_GT(e.Height, 0) << height;
    EXPECT_LE(e.Height, 2000) << height;
    TBitmap bitmap = FilledBitmap(16, 16, kBackground);
    Engine().Draw(MakeFont("Arial", height), "W", bitmap, -3, -5, bitmap.BoundsRect(), clBlack);
  }
}

// Every size of the stand-ins, by character height, by cell height and the default, regular and
// bold, measures as FreeType itself gives the faces (tests/support/ReferenceGlyphs): the hinted
// advances, Windows' cell and the average character width. A fresh engine and the shared one, whose
// faces are long cached, agree with it alike.
TEST(TextMeasure, EverySizeOfTheStandInsMeasuresAsFreeTypeGivesIt) {
  TReferenceGlyphs reference;
  TFreeTypeFontEngine fresh;
  for (int height = -40; height <= 40; ++height) {
    for (const char* name : {"Arial", "Verdana", "MS Sans Serif"}) {
      for (const TFontStyles style : {TFontStyles{0}, TFontStyles{fsBold}}) {
        const TFont font = MakeFont(name, height, style);
        const TTextExtent want = reference.Measure(font, "Abc\374");
        for (TFreeTypeFontEngine* engine : {&fresh, &Engine()}) {
          const TTextExtent got = engine->Measure(font, "Abc\374");
          EXPECT_EQ(got.Width, want.Width) << name << " " << height << " style " << style;
          EXPECT_EQ(got.Height, want.Height) << name << " " << height << " style " << style;
          EXPECT_EQ(engine->AverageCharWidth(font), reference.AverageCharWidth(font))
              << name << " " << height << " style " << style;
        }
      }
    }
  }
}
}  // namespace
