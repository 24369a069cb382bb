#pragma once
// Fonts and helpers shared by the font engine tests.

#include <string>
#include <vector>

#include "Bitmap.h"
#include "Font.h"
#include "FreeTypeFontEngine.h"

// One engine for the whole test program: building fontconfig's view of the system is slow.
TFreeTypeFontEngine& Engine();

TFont MakeFont(const std::string& name, int height, TFontStyles style = 0);
TFont HeadingFont();  // the labels "DirectX:" and "Updates:"
TFont LinkFont();     // the five underlined links
TFont ButtonFont();   // the window's font, which the buttons follow

constexpr TColor kGold = 0x0050D3FF;
constexpr TColor kBackground = RGB(10, 20, 30);

TBitmap FilledBitmap(int width, int height, TColor color);
// Pixels of `bitmap` that differ from `background`, as (x, y, colour) triples.
struct TChangedPixel {
  int X;
  int Y;
  TColor Color;
};
std::vector<TChangedPixel> ChangedPixels(const TBitmap& bitmap, TColor background);
