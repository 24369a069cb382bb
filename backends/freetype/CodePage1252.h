#pragma once
// Windows-1252, the Western European code page of every caption, to Unicode. Text is never
// taken as UTF-8: byte 252 is U+00FC, a u with diaeresis.

#include <cstdint>

class TCodePage1252 {
 public:
  // The five bytes the code page leaves undefined map to the control codes of the same value,
  // as Windows' own conversion does.
  static char32_t ToUnicode(std::uint8_t byte);
};
