// The writing half of the layouts' base64, apart from the parser: only build tools and tests
// write layouts, and a program links only the objects it calls into.
#include "LayoutParser.h"

std::string EncodeBase64(const std::uint8_t* data, std::size_t size, std::size_t lineLength,
                         std::string_view indent) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t column = 0;
  for (std::size_t i = 0; i < size; i += 3) {
    const unsigned b0 = data[i];
    const unsigned b1 = i + 1 < size ? data[i + 1] : 0;
    const unsigned b2 = i + 2 < size ? data[i + 2] : 0;
    const unsigned group = (b0 << 16) | (b1 << 8) | b2;
    if (column == 0) out += indent;
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < size ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[group & 63] : '=';
    column += 4;
    if (lineLength > 0 && column >= lineLength) {
      out += '\n';
      column = 0;
    }
  }
  if (column != 0) out += '\n';
  return out;
}
