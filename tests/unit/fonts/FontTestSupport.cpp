/*
 * Supplies the engine, fonts and bitmap helpers the font tests share: a test can fill a bitmap
 * with one colour, draw on it and list the pixels that changed.
 */
#include "FontTestSupport.h"

TFreeTypeFontEngine& Engine() {
  // Built on the first call; later calls return the same object, with whatever faces it has
  // cached.
  static TFreeTypeFontEngine engine;
  return engine;
}

TFont MakeFont(const std::string& name, int height, TFontStyles style) {
  TFont font;
  font.Name = name;
  font.Height = height;
  font.Style = style;
  return font;
}

TFont HeadingFont() {
  TFont font = MakeFont("Verdana", -11, fsBold);
  font.Charset = ANSI_CHARSET;
  font.Color = kGold;
  return font;
}

TFont LinkFont() {
  TFont font = MakeFont("Arial", -9, fsUnderline);
  font.Charset = ANSI_CHARSET;
  font.Color = kGold;
  return font;
}

TFont ButtonFont() {
  return MakeFont("MS Sans Serif", -11);
}

TBitmap FilledBitmap(int width, int height, TColor color) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, color);
  }
  return bitmap;
}

// Lists pixels row by row from the top; ink in the background colour itself goes unnoticed.
std::vector<TChangedPixel> ChangedPixels(const TBitmap& bitmap, TColor background) {
  std::vector<TChangedPixel> changed;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      if (c != background) changed.push_back({x, y, c});
    }
  }
  return changed;
}
