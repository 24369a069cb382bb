#include <gtest/gtest.h>

#include <string>

#include "Windows1252.h"

namespace {

struct Case {
  std::string input;
  std::string utf8;
};

// Expected bytes written out from the Unicode code charts, not from the converter.
TEST(Windows1252Test, ConvertsEachRangeOfTheCodePage) {
  const Case cases[] = {
      {"Tavrinor", "Tavrinor"},
      {"f\xFCr Win95", "f\xC3\xBCr Win95"},                                  // u diaeresis, U+00FC
      {"\x80", "\xE2\x82\xAC"},                                              // euro sign, U+20AC
      {"\x85", "\xE2\x80\xA6"},                                              // ellipsis, U+2026
      {"\x9F", "\xC5\xB8"},                                                  // Y diaeresis, U+0178
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},                                      // Latin-1 upper half
      {std::string("a\0b", 3), std::string("a\0b", 3)},                      // embedded zero kept
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TWindows1252::ToUtf8(c.input), c.utf8) << c.input;
}

}  // namespace
