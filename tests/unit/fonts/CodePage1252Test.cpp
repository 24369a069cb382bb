/*
 * Checks TCodePage1252::ToUnicode against a table of pairs, mostly from 0x80 to 0x9F, where byte
 * and character can differ, and then in a loop over the whole upper range.
 */
#include "CodePage1252.h"

#include <gtest/gtest.h>

namespace {
struct TMapping {
  std::uint8_t Byte;
  char32_t Unicode;
};
// The int conversion makes a failing case print as a number instead of a raw character.
void PrintTo(const TMapping& m, std::ostream* os) {
  *os << "byte " << int{m.Byte};
}

// Values from the published Windows-1252 table.
const TMapping kMappings[] = {
    {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
    {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
    {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
    {0xA0, 0x00A0}, {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xFC, 0x00FC}, {0xFF, 0x00FF},
};

class CodePage1252Test : public ::testing::TestWithParam<TMapping> {};

TEST_P(CodePage1252Test, MapsByteToItsCharacter) {
  EXPECT_EQ(TCodePage1252::ToUnicode(GetParam().Byte), GetParam().Unicode);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePage1252Test, ::testing::ValuesIn(kMappings));

TEST(CodePage1252, LatinOneRangeIsIdentity) {
  // The counter is an int because a std::uint8_t would wrap from 0xFF to 0 and never end the loop.
  for (int b = 0xA0; b <= 0xFF; ++b) {
    EXPECT_EQ(TCodePage1252::ToUnicode(static_cast<std::uint8_t>(b)), static_cast<char32_t>(b));
  }
}
}  // namespace
