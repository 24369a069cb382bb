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
      {"f\374r Win95", "f\303\274r Win95"},                                  // u diaeresis, U+00FC
      {"\200", "\342\202\254"},                                              // euro sign, U+20AC
      {"\205", "\342\200\246"},                                              // ellipsis, U+2026
      {"\237", "\305\270"},                                                  // Y diaeresis, U+0178
      {"\201\215\217\220\235", "\302\201\302\215\302\217\302\220\302\235"},  // undefined bytes
      {"\240\377", "\302\240\303\277"},                                      // Latin-1 upper half
      {std::string("a\0b", 3), std::string("a\0b", 3)},                      // embedded zero kept
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TWindows1252::ToUtf8(c.input), c.utf8) << c.input;
}

}  // namespace
