#include "FilePath.h"

std::string ExtractFilePath(std::string_view fileName, const TLeadByteTest& isLeadByte,
                            std::string_view delimiters) {
  std::size_t end = 0;  // one past the last delimiter found
  for (std::size_t i = 0; i < fileName.size();) {
    const auto byte = static_cast<unsigned char>(fileName[i]);
    if (isLeadByte && isLeadByte(byte) && i + 1 < fileName.size()) {
      i += 2;
      continue;
    }
    if (delimiters.find(static_cast<char>(byte)) != std::string_view::npos) end = i + 1;
    ++i;
  }
  return std::string(fileName.substr(0, end));
}
