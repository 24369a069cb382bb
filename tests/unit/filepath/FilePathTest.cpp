/*
 * Checks that ExtractFilePath returns everything up to and including the last separator, or an
 * empty string when there is none. A lead byte test passed by the caller tells it which bytes
 * start a two-byte character, so that a second byte with a separator's code doesn't cut the path.
 */
#include <gtest/gtest.h>

#include "FilePath.h"

namespace {
// Shift-JIS (code page 932): lead bytes 0x81-0x9F and 0xE0-0xFC.
bool IsShiftJisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
// Stands for code pages without two-byte characters. With it the bytes 0x95 0x5C are a character
// and a real backslash, so the same path is cut one byte later than under Shift-JIS.
bool IsSingleByte(unsigned char) {
  return false;
}
}  // namespace

TEST(ExtractFilePath, CutsAfterTheLastRealSeparator) {
  struct Case {
    const char* name;
    TLeadByteTest leadByte;
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"drive root", IsSingleByte, "E:\\launcher.exe", "E:\\"},
      {"folder", IsSingleByte, "E:\\cd\\launcher.exe", "E:\\cd\\"},
      {"colon only", IsSingleByte, "E:launcher.exe", "E:"},
      {"no separator", IsSingleByte, "launcher.exe", ""},
      {"trailing separator", IsSingleByte, "E:\\cd\\", "E:\\cd\\"},
      {"western 8-bit bytes are plain", IsSingleByte, "E:\\f\374r\\x.exe", "E:\\f\374r\\"},
      // 0x95 0x5C is one character whose second byte has the backslash's code.
      {"trail byte is no separator", IsShiftJisLeadByte,
       "E:\\\225\134"
       "launcher.exe",
       "E:\\"},
      {"folder ending in such a char", IsShiftJisLeadByte, "E:\\\225\134\\launcher.exe",
       "E:\\\225\134\\"},
      {"same bytes single-byte", IsSingleByte,
       "E:\\\225\134"
       "launcher.exe",
       "E:\\\225\\"},
      {"colon as trail byte", IsShiftJisLeadByte,
       "E:\\cd\\\201\072"
       "x.exe",
       "E:\\cd\\"},
      {"lead byte at the very end", IsShiftJisLeadByte, "E:\\cd\\\225", "E:\\cd\\"},
      {"no test given", nullptr, "E:\\cd\\a.exe", "E:\\cd\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFilePath(c.path, c.leadByte), c.expected) << c.name;
}

TEST(ExtractFilePath, LinuxDelimiterKeepsBackslashesAndColonsInNames) {
  // The third argument replaces the default separators, so only the slash cuts here.
  EXPECT_EQ(ExtractFilePath("/media/a:b\\c/launcher", IsSingleByte, "/"), "/media/a:b\\c/");
  EXPECT_EQ(ExtractFilePath("launcher", IsSingleByte, "/"), "");
}
