#include "Types.h"

TColor ColorToRGB(TColor color) {
  if ((static_cast<std::uint32_t>(color) & 0xFF000000u) != 0xFF000000u) return color & 0xFFFFFF;
  // The classic Windows scheme; the launcher only ever asks for window text.
  switch (color & 0xFF) {
    case 5:
      return clWhite;  // window background
    case 8:
      return clBlack;  // window text
    case 15:
      return clSilver;  // button face
    default:
      return clBlack;
  }
}
