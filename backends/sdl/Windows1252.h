#pragma once
// Every text of the toolkit is Windows-1252; SDL wants UTF-8 for titles and message boxes.

#include <string>
#include <string_view>

class TWindows1252 {
 public:
  static std::string ToUtf8(std::string_view text);
};
