#pragma once
// A font description as the layout stores it. The glyphs come from the platform's font engine.

#include <cstdint>
#include <string>

#include "Types.h"

enum TFontStyle : unsigned {
  fsBold = 1u << 0,
  fsItalic = 1u << 1,
  fsUnderline = 1u << 2,
  fsStrikeOut = 1u << 3
};
using TFontStyles = unsigned;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont {
 public:
  // Nothing here is scaled for the display: heights are pixels, as stored.
  static constexpr int PixelsPerInch = 96;

  std::string Name = "MS Sans Serif";
  // Negative: character height (em) in pixels; positive: cell height in pixels.
  int Height = -11;
  TFontStyles Style = 0;
  TFontCharset Charset = DEFAULT_CHARSET;
  TFontPitch Pitch = fpDefault;
  TColor Color = clWindowText;

  // Points, as the design tools show them: -Height * 72 / 96, rounded.
  int Size() const { return Round(-Height * 72.0 / PixelsPerInch); }
  void SetSize(int points) { Height = -Round(points * static_cast<double>(PixelsPerInch) / 72.0); }

  friend bool operator==(const TFont& a, const TFont& b) {
    return a.Name == b.Name && a.Height == b.Height && a.Style == b.Style &&
           a.Charset == b.Charset && a.Pitch == b.Pitch && a.Color == b.Color;
  }
  friend bool operator!=(const TFont& a, const TFont& b) { return !(a == b); }
};
