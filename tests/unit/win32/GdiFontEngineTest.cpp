// The GDI font engine against GDI drawing the same text straight into a DIB: the engine must
// set exactly the pixels GDI sets, in exactly the text colour, and nothing outside the clip.

#include "Bitmap.h"
#include "Canvas.h"
#include "GdiFontEngine.h"
#include "TabbedLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Win32Api.h"

namespace {

constexpr TColor kGround = 0x1E140A;  // RGB 10, 20, 30
constexpr TColor kGold = 0x50D3FF;    // RGB 255, 211, 80

struct TFace {
  const char* Name;
  const char* Face;
  int Height;
  TFontStyles Style;
  TFontCharset Charset;
  const char* Text;
};

TFont MakeFont(const TFace& face) {
  TFont font;
  font.Name = face.Face;
  font.Height = face.Height;
  font.Style = face.Style;
  font.Charset = face.Charset;
  return font;
}

// The font as a plain GDI program would ask for it, written out here rather than taken from
// the engine.
HFONT CreateReferenceFont(const TFace& face) {
  return CreateFontA(face.Height, 0, 0, 0, (face.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                     (face.Style & fsItalic) ? TRUE : FALSE,
                     (face.Style & fsUnderline) ? TRUE : FALSE, FALSE, face.Charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.Face);
}

// A width x height picture of the ground colour with the text drawn by TextOutA at (x, y), or
// by DrawTextA with its tabs expanded, as a label draws its caption.
class TReference {
 public:
  enum TWay { kTextOut, kDrawTextExpandingTabs };

  TReference(const TFace& face, int width, int height, int x, int y, const RECT* clip = nullptr,
             TWay way = kTextOut)
      : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    for (int i = 0; i < width * height; ++i) bits_[i] = 0x0A141E;  // 0x00RRGGBB
    font_ = CreateReferenceFont(face);
    oldFont_ = SelectObject(dc_, font_);
    SetTextColor(dc_, 0x50D3FF);  // COLORREF is 0x00BBGGRR
    SetBkMode(dc_, TRANSPARENT);
    if (clip != nullptr) IntersectClipRect(dc_, clip->left, clip->top, clip->right, clip->bottom);
    if (way == kTextOut) {
      TextOutA(dc_, x, y, face.Text, static_cast<int>(std::strlen(face.Text)));
    } else {
      RECT box{x, y, width, height};
      DrawTextA(dc_, face.Text, -1, &box,
                DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_LEFT | DT_TOP);
    }
    GdiFlush();
  }
  ~TReference() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TReference(const TReference&) = delete;
  TReference& operator=(const TReference&) = delete;

  TColor Pixel(int x, int y) const {
    const std::uint32_t p = bits_[y * width_ + x];
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

TBitmap Ground(int width, int height) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, kGround);
  return bitmap;
}

int CountDifferences(const TBitmap& drawn, const TReference& reference, int& glyphPixels) {
  int differences = 0;
  glyphPixels = 0;
  for (int y = 0; y < reference.Height(); ++y) {
    for (int x = 0; x < reference.Width(); ++x) {
      const TColor expected = reference.Pixel(x, y);
      if (expected == kGold) ++glyphPixels;
      if (drawn.Pixel(x, y) != expected) ++differences;
    }
  }
  return differences;
}

class GdiFontEngineDrawTest : public ::testing::TestWithParam<TFace> {
 protected:
  TGdiFontEngine engine_;
};

TEST_P(GdiFontEngineDrawTest, SetsExactlyTheGlyphPixelsOfGdi) {
  const TFace& face = GetParam();
  TBitmap target = Ground(160, 40);
  engine_.Draw(MakeFont(face), face.Text, target, 7, 5, target.BoundsRect(), kGold);
  const TReference reference(face, 160, 40, 7, 5);
  int glyphPixels = 0;
  EXPECT_EQ(CountDifferences(target, reference, glyphPixels), 0);
  EXPECT_GT(glyphPixels, 20) << "the reference drew no text";
}

TEST_P(GdiFontEngineDrawTest, LeavesEverythingOutsideTheClipAlone) {
  const TFace& face = GetParam();
  TBitmap target = Ground(160, 40);
  const TRect clip = Rect(20, 8, 60, 13);
  engine_.Draw(MakeFont(face), face.Text, target, 7, 5, clip, kGold);
  const RECT gdiClip{clip.Left, clip.Top, clip.Right, clip.Bottom};
  const TReference reference(face, 160, 40, 7, 5, &gdiClip);
  int glyphPixels = 0;
  EXPECT_EQ(CountDifferences(target, reference, glyphPixels), 0);
  EXPECT_GT(glyphPixels, 0) << "the clip holds no glyph pixel; the case shows nothing";
}

TEST_P(GdiFontEngineDrawTest, TextPartlyOffTheBitmap) {
  const TFace& face = GetParam();
  TBitmap target = Ground(30, 8);
  engine_.Draw(MakeFont(face), face.Text, target, -9, -4, target.BoundsRect(), kGold);
  const TReference reference(face, 30, 8, -9, -4);
  int glyphPixels = 0;
  EXPECT_EQ(CountDifferences(target, reference, glyphPixels), 0);
}

TEST_P(GdiFontEngineDrawTest, MeasuresAsDrawTextDoes) {
  const TFace& face = GetParam();
  const TTextExtent extent = engine_.Measure(MakeFont(face), face.Text);
  // DrawTextA works the box out on a path of its own.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateReferenceFont(face);
  HGDIOBJ old = SelectObject(dc, font);
  RECT box{0, 0, 0, 0};
  DrawTextA(dc, face.Text, -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  EXPECT_EQ(extent.Width, box.right - box.left);
  EXPECT_EQ(extent.Height, box.bottom - box.top);
  EXPECT_GT(extent.Width, 0);
  EXPECT_EQ(engine_.Measure(MakeFont(face), "").Width, 0);
  EXPECT_EQ(engine_.Measure(MakeFont(face), "").Height, extent.Height);
}

// Tabs as a label expands them: the engine's average width makes the stops, and the line
// measures and draws as DrawTextA does with DT_EXPANDTABS.
TEST_P(GdiFontEngineDrawTest, ExpandsTabsAsDrawTextDoes) {
  const TFace& face = GetParam();
  const TFont font = MakeFont(face);
  for (const char* text : {"a\tb", "\tWin95", "f\374r\t\tWin98/Me", "Installation\tstarten\t"}) {
    SCOPED_TRACE(text);
    TFace tabbed = face;
    tabbed.Text = text;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT handle = CreateReferenceFont(tabbed);
    HGDIOBJ old = SelectObject(dc, handle);
    RECT box{0, 0, 0, 0};
    DrawTextA(dc, text, -1, &box,
              DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    const TTextExtent extent = TTabbedLine(engine_, font, text).Extent();
    EXPECT_EQ(extent.Width, box.right - box.left);
    EXPECT_EQ(extent.Height, box.bottom - box.top);

    TBitmap target = Ground(260, 40);
    const TScopedFontEngine scope(engine_);
    TCanvas& canvas = target.Canvas();
    canvas.Font = font;
    canvas.Font.Color = kGold;
    canvas.Brush.Style = bsClear;
    canvas.TabbedTextOut(7, 5, text);
    const TReference reference(tabbed, 260, 40, 7, 5, nullptr, TReference::kDrawTextExpandingTabs);
    int glyphPixels = 0;
    EXPECT_EQ(CountDifferences(target, reference, glyphPixels), 0);
    EXPECT_GT(glyphPixels, 10) << "the reference drew no text";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, GdiFontEngineDrawTest,
    ::testing::Values(TFace{"link", "Arial", -9, fsUnderline, ANSI_CHARSET, "f\374r Win98/Me"},
                      TFace{"heading", "Verdana", -11, fsBold, ANSI_CHARSET, "DirectX:"},
                      TFace{"button", "MS Sans Serif", -11, 0, DEFAULT_CHARSET,
                            "Installation starten"},
                      TFace{"large_italic", "Arial", -20, fsItalic, ANSI_CHARSET, "fjord"}),
    [](const ::testing::TestParamInfo<TFace>& info) { return std::string(info.param.Name); });

TEST(GdiFontEngine, ByteTwoFiftyTwoIsAUWithDiaeresis) {
  // The text reaches GDI as Windows-1252 bytes: 252 must be drawn as a u with two dots above,
  // i.e. a u and more.
  TGdiFontEngine engine;
  TFont font;
  font.Name = "Arial";
  font.Height = -20;
  auto pixels = [&engine, &font](const char* text) {
    TBitmap target = Ground(40, 30);
    engine.Draw(font, text, target, 5, 2, target.BoundsRect(), kGold);
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) n += target.Pixel(x, y) == kGold ? 1 : 0;
    return n;
  };
  const int u = pixels("u");
  EXPECT_GT(u, 10);
  EXPECT_GT(pixels("\374"), u);
  EXPECT_EQ(engine.Measure(font, "\374").Width, engine.Measure(font, "u").Width);
}

TEST(GdiFontEngine, UnderlineRunsUnderTheWholeText) {
  TGdiFontEngine engine;
  TFont font;
  font.Name = "Arial";
  font.Height = -9;
  font.Style = fsUnderline;
  const std::string text = "Schriftarten";
  const TTextExtent extent = engine.Measure(font, text);
  TBitmap target = Ground(100, 20);
  engine.Draw(font, text, target, 3, 2, target.BoundsRect(), kGold);
  bool fullRow = false;
  for (int y = 2; y < 2 + extent.Height && !fullRow; ++y) {
    int run = 0;
    for (int x = 3; x < 3 + extent.Width; ++x) run += target.Pixel(x, y) == kGold ? 1 : 0;
    fullRow = run == extent.Width;
  }
  EXPECT_TRUE(fullRow) << "no row of the cell is gold from the first column to the last";
}

TEST(GdiFontEngine, BoldIsWiderAndHeightFollowsTheCharacterHeight) {
  TGdiFontEngine engine;
  TFont normal;
  normal.Name = "Verdana";
  normal.Height = -11;
  TFont bold = normal;
  bold.Style = fsBold;
  TFont big = normal;
  big.Height = -22;
  EXPECT_GT(engine.Measure(bold, "Updates:").Width, engine.Measure(normal, "Updates:").Width);
  EXPECT_GE(engine.Measure(normal, "Hg").Height, 11);
  EXPECT_GT(engine.Measure(big, "Hg").Height, engine.Measure(normal, "Hg").Height);
}

TEST(GdiFontEngine, LogFontCarriesEveryProperty) {
  TFont font;
  font.Name = "Verdana";
  font.Height = -11;
  font.Style = fsBold | fsUnderline | fsItalic | fsStrikeOut;
  font.Charset = ANSI_CHARSET;
  font.Pitch = fpFixed;
  const LOGFONTA lf = TGdiFontEngine::LogFont(font);
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_EQ(lf.lfQuality, 3);             // NONANTIALIASED_QUALITY
  EXPECT_EQ(lf.lfPitchAndFamily & 3, 1);  // FIXED_PITCH
  EXPECT_STREQ(lf.lfFaceName, "Verdana");

  TFont plain;
  plain.Pitch = fpVariable;
  const LOGFONTA lp = TGdiFontEngine::LogFont(plain);
  EXPECT_EQ(lp.lfWeight, 400);
  EXPECT_EQ(lp.lfUnderline, 0);
  EXPECT_EQ(lp.lfCharSet, 1);             // DEFAULT_CHARSET
  EXPECT_EQ(lp.lfPitchAndFamily & 3, 2);  // VARIABLE_PITCH
  EXPECT_STREQ(lp.lfFaceName, "MS Sans Serif");

  TFont longName;
  longName.Name = std::string(40, 'x');
  EXPECT_EQ(std::strlen(TGdiFontEngine::LogFont(longName).lfFaceName), 31u);
}

}  // namespace
