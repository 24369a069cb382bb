/*
 * Resolves colours that may name a system colour to plain 24-bit values, through the application's
 * backend or else a fixed table.
 */
#include "SystemColors.h"

#include "Application.h"

TColor ClassicSystemColor(int index) {
  switch (index) {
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

TColor ColorToRGB(TColor color) {
  // Only the top byte 0xFF marks a system colour: 0xFF00000F has index 15, clSilver in the classic
  // table.
  if ((static_cast<std::uint32_t>(color) & 0xFF000000u) != 0xFF000000u) return color & 0xFFFFFF;
  const int index = color & 0xFF;
  const TColor rgb = Application != nullptr ? Application->Backend().SystemColor(index)
                                            : ClassicSystemColor(index);
  return rgb & 0xFFFFFF;
}
