#pragma once
// Every text of the toolkit is Windows-1252; SDL wants UTF-8 for titles and message boxes.

#include <string>
#include <string_view>

class TWindows1252 {
 public:
  // Bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
  // characters of the same value, as Windows' own conversion does.
  static std::string ToUtf8(std::string_view text);
  static char32_t ToUnicode(unsigned char byte);
};
