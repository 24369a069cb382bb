// Cell heights as Windows derives them for faces without a VDMX table: OS/2 usWinAscent and
// usWinDescent each scaled to the em and rounded. The expectations read the font file here
// and compute in floating point, apart from the engine's integer arithmetic.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <cmath>

#include "FontTestSupport.h"

namespace {
struct TWinMetrics {
  double Ascent = 0;
  double Descent = 0;
  double UnitsPerEm = 0;
};

// Returns all zeros when the file cannot be opened or has no OS/2 table; the test asserts that
// UnitsPerEm is above 0 before it divides by it.
TWinMetrics ReadWinMetrics(const std::string& path) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  TWinMetrics m;
  if (FT_Init_FreeType(&library) != 0) return m;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr) {
      m.Ascent = os2->usWinAscent;
      m.Descent = os2->usWinDescent;
      m.UnitsPerEm = face->units_per_EM;
    }
    // The OS/2 table belongs to the face, so its values are copied out before the face is
    // released, and the face goes before its library.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return m;
}

int RoundHalfUp(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

struct TOutlineCase {
  const char* Family;
  TFontStyles Style;
  int Height;
};
void PrintTo(const TOutlineCase& c, std::ostream* os) {
  *os << c.Family << (c.Style & fsBold ? " bold " : " ") << c.Height;
}

class OutlineCellTest : public ::testing::TestWithParam<TOutlineCase> {};

TEST_P(OutlineCellTest, CellIsScaledWinMetrics) {
  const TFont font = MakeFont(GetParam().Family, GetParam().Height, GetParam().Style);
  const TFaceDescription face = Engine().Describe(font);
  // Stops when another family was substituted, as the result would then say nothing about the
  // family the case names.
  ASSERT_EQ(face.Family, GetParam().Family);
  const TWinMetrics win = ReadWinMetrics(face.File);
  ASSERT_GT(win.UnitsPerEm, 0);
  // A negative Height is the em size in pixels itself, so -11 means 11. A positive one is the cell
  // height, ascent plus descent, and is converted to an em: with 1000 units per em and 1200 for
  // ascent plus descent, Height 12 gives 10.
  double ppem = -GetParam().Height;
  if (GetParam().Height > 0) {
    ppem = RoundHalfUp(win.UnitsPerEm * GetParam().Height / (win.Ascent + win.Descent));
  }
  // Each part is rounded by itself, which can differ from rounding the sum: 8.5 and 2.5 give 9 + 3
  // = 12, not 11.
  const int ascent = RoundHalfUp(win.Ascent * ppem / win.UnitsPerEm);
  const int descent = RoundHalfUp(win.Descent * ppem / win.UnitsPerEm);
  EXPECT_EQ(face.Ascent, ascent);
  EXPECT_EQ(face.Descent, descent);
  EXPECT_EQ(Engine().Measure(font, "Hg").Height, ascent + descent);
  // Rounding the em and then both parts can move the cell off the requested height, so one pixel
  // of difference is allowed.
  if (GetParam().Height > 0) {
    EXPECT_LE(std::abs(ascent + descent - GetParam().Height), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, OutlineCellTest,
                         ::testing::Values(TOutlineCase{"Liberation Sans", 0, -9},
                                           TOutlineCase{"Liberation Sans", 0, -11},
                                           TOutlineCase{"Liberation Sans", 0, -13},
                                           TOutlineCase{"Liberation Sans", 0, -24},
                                           TOutlineCase{"Liberation Sans", 0, 12},
                                           TOutlineCase{"Liberation Sans", 0, 20},
                                           TOutlineCase{"DejaVu Sans", fsBold, -11},
                                           TOutlineCase{"DejaVu Sans", fsBold, -8},
                                           TOutlineCase{"DejaVu Sans", 0, 13}));

// Wine's MS Sans Serif strikes: cells of 13, 16 and 20 rows with internal leading 2, 3, 4,
// so character heights 11, 13 and 16.
struct TStrikeCase {
  int Height;
  int ExpectedCell;
};
void PrintTo(const TStrikeCase& c, std::ostream* os) {
  *os << "Height " << c.Height;
}

class BitmapStrikeTest : public ::testing::TestWithParam<TStrikeCase> {};

TEST_P(BitmapStrikeTest, PicksLargestStrikeNotAboveRequest) {
  const TFont font = MakeFont("MS Sans Serif", GetParam().Height);
  EXPECT_EQ(Engine().Measure(font, "Beenden").Height, GetParam().ExpectedCell)
      << "Height " << GetParam().Height;
}

// Negative heights are compared with the character heights, positive ones with the cells: -15
// reaches character height 13 and gets the 16-row cell, while 15 reaches only the 13-row cell.
// Requests below the smallest strike, such as -8 and 5, still get that strike.
INSTANTIATE_TEST_SUITE_P(Heights, BitmapStrikeTest,
                         ::testing::Values(TStrikeCase{-11, 13}, TStrikeCase{-12, 13},
                                           TStrikeCase{-13, 16}, TStrikeCase{-15, 16},
                                           TStrikeCase{-16, 20}, TStrikeCase{-40, 20},
                                           TStrikeCase{-8, 13}, TStrikeCase{13, 13},
                                           TStrikeCase{15, 13}, TStrikeCase{16, 16},
                                           TStrikeCase{100, 20}, TStrikeCase{5, 13}));
}  // namespace
