#pragma once
// A command button's pixels worked out from the generated skin strip, the background picture
// and the font engine, following the skinned button's drawing rules: the strip's left end cap
// in columns 0 to 14, its body column 16 repeated up to column 135, column 17 in 136, the
// right end cap after that, the picture wherever the strip is see-through, and the caption
// centred over it all.

#include <functional>
#include <string>

#include "Bitmap.h"
#include "Font.h"
#include "FontEngine.h"
#include "LauncherDescription.h"
#include "ReferencePicture.h"
#include "SkinStrip.h"

// The 150 x 20 pixels of a button at `origin` (window coordinates) showing `band`, its caption
// in `captionRgb` (the window's font is in the window-text colour: black in the classic scheme).
TBitmap ExpectedButton(const TSkinStrip& strip, const TReferencePicture& picture,
                       TFontEngine& engine, const std::string& caption, TPoint origin, int band,
                       TColor captionRgb = kWindowTextRgb);
// The same over any ground: `ground(x, y)` is what lies beneath button pixel (x, y).
TBitmap ExpectedButton(const TSkinStrip& strip, const std::function<TColor(int, int)>& ground,
                       TFontEngine& engine, const std::string& caption, int band,
                       TColor captionRgb = kWindowTextRgb);

// The caption's top-left corner inside a button of kButtonWidth x kButtonHeight.
TPoint CaptionCorner(TFontEngine& engine, const std::string& caption);

// Empty when `screen` holds `expected` at `origin`; else where and how they first differ, and
// how many pixels do.
std::string CompareArea(const TBitmap& screen, TPoint origin, const TBitmap& expected);
