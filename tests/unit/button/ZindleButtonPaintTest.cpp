// What the button puts on the screen, pixel by pixel, for a synthetic strip whose every
// column and band has a colour of its own. The expected images are worked out per pixel from
// the composition rules (caps, middle passes, caption, key), not by running the drawing code.

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "ButtonFace.h"
#include "ButtonFixture.h"

namespace {

constexpr int kLeft = 5;  // where the button stands on the form
constexpr int kTop = 7;

// Unique per strip pixel for strips up to 255 wide and 511 tall; never white, black, the key
// or the form's background (its blue is 160 or 161).
TColor StripColor(int x, int y) {
  return RGB(x, y & 0xFF, 160 + (y >> 8));
}

// Rounded ends: the first rows of each band lose up to three pixels at each end, band 0 the
// most, band 3 none, so each band shows a different see-through pattern.
std::function<bool(int, int)> CornerMask(int stripWidth, int stripHeight) {
  const int h = std::max(1, Round(stripHeight / 4.0));
  return [stripWidth, h](int x, int y) {
    const int band = y / h;
    const int row = y % h;
    const int cut = row == 0 ? 3 - std::min(band, 3) : row == 1 && band == 0 ? 1 : 0;
    return x < cut || x >= stripWidth - cut;
  };
}

// Box glyph advance of the form's default font (em 11): em / 2 + byte % 3.
int Advance(unsigned char c) {
  return 11 / 2 + c % 3;
}
constexpr int kAscent = 11;
constexpr int kDescent = 3;  // (em + 3) / 4

struct PaintCase {
  const char* Name;
  int StripWidth = 60;
  int StripHeight = 80;
  int Width = 150;
  int RoundWidth = 15;
  TAlignment Alignment = taCenter;
  std::string Caption = "Beenden";
  TButtonVisualState Band = vsNormal;  // reached through the mouse (vsDisabled: Enabled False)
  int ImageIndex = 0;                  // stored before the list arrives, so unchecked
  int ExpectedHeight = 20;
  int ExpectedTextLeft = 52;   // worked out by hand from the advances
  int ExpectedTextTop = 3;     // Round(h / 2) - cell height (14) div 2
  TColor FontColor = clBlack;  // clWindowText of the form's font
  std::function<TColor(int, int)> Color = StripColor;
  std::function<bool(int, int)> Clear;  // default: CornerMask
  // The list's own drawing settings, which the button's masked draws do not heed.
  TColor ListBkColor = clNone;
  bool ListMasked = true;
};

// The composed image of band s as the rules define it, SkinKeyColor for see-through.
TColor Composed(const PaintCase& c, int X, int Y) {
  const int s = c.Band;
  const int h = c.ExpectedHeight;
  const bool imageExists = c.ImageIndex == 0;
  const auto clear = c.Clear ? c.Clear : CornerMask(c.StripWidth, c.StripHeight);
  const auto opaqueStrip = [&](int x, int y) {
    return imageExists && x >= 0 && x < c.StripWidth && y >= 0 && y < c.StripHeight && !clear(x, y);
  };
  TColor v = SkinKeyColor;
  const int sy = s * h + Y;
  if (opaqueStrip(X, sy)) v = c.Color(X, sy);  // left cap
  const int rx = X - (c.Width - c.StripWidth);
  if (opaqueStrip(rx, sy)) v = c.Color(rx, sy);  // right cap
  const int n = c.Width - 2 * c.RoundWidth;
  if (n >= 0 && X >= c.RoundWidth && X <= c.RoundWidth + n + 1) {  // middle
    // The last pass that covers X wins: pass min(n, X - RW), column offset 0 or 1.
    const int pass = std::min(n, X - c.RoundWidth);
    const int column = c.RoundWidth + 1 + (X - c.RoundWidth - pass);
    const bool onScratch = column >= 0 && column < 105 && sy >= 0 && sy < 105;
    v = onScratch && opaqueStrip(column, sy) ? c.Color(column, sy) : clWhite;
  }
  int pen = c.ExpectedTextLeft;  // caption
  for (const char ch : c.Caption) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    const int advance = Advance(byte);
    if (byte != ' ' && X >= pen && X < pen + advance - 1 && Y >= c.ExpectedTextTop + kDescent &&
        Y < c.ExpectedTextTop + kAscent)
      v = c.Band == vsDisabled ? clSilver : c.FontColor;
    pen += advance;
  }
  return v;
}

class ButtonPaintTest : public ButtonApp {
 protected:
  // Builds the case's button and list, brings it to its band through the script, runs, and
  // compares the whole window with the background plus the composed image over it.
  void Check(const PaintCase& c) {
    Start();
    TStripSpec spec;
    spec.Width = c.StripWidth;
    spec.Height = c.StripHeight;
    spec.Color = c.Color;
    spec.Clear = c.Clear ? c.Clear : CornerMask(c.StripWidth, c.StripHeight);
    TImageList* list = AddList(spec, form);
    list->SetBkColor(c.ListBkColor);
    list->SetMasked(c.ListMasked);
    TProbeButton* button = AddButton("bCase", Bounds(kLeft, kTop, c.Width, 20));
    button->SetRoundWidth(c.RoundWidth);
    button->SetAlignment(c.Alignment);
    button->SetCaption(c.Caption);
    button->SetImageIndex(c.ImageIndex);
    if (c.FontColor != clBlack) {
      TFont font = button->Font();
      font.Color = c.FontColor;
      button->SetFont(font);
    }
    if (c.Band == vsDisabled) button->SetButtonEnabled(false);
    button->SetImageList(list);
    EXPECT_EQ(button->Height(), c.ExpectedHeight);
    if (c.Band == vsHot || c.Band == vsPressed) backend->MoveTo(kLeft + 1, kTop);
    if (c.Band == vsPressed) backend->Press(mbRight);
    RunApp();
    ASSERT_EQ(button->State(), c.Band);
    EXPECT_EQ(button->TextLeft(), c.ExpectedTextLeft);
    ExpectScreen(
        [&](int x, int y) {
          const TColor v = Composed(c, x - kLeft, y - kTop);
          return v == SkinKeyColor ? kBackground : v;
        },
        c.Width, c.ExpectedHeight);
  }

  // Gives the button a list holding the case's strip, which paints it at once; the number of
  // pixels of its composing image that differ from the composed image of the case (-1 when the
  // height is wrong, which the call reports).
  int PaintFromStripOf(TProbeButton* button, const PaintCase& c) {
    const auto clear = c.Clear ? c.Clear : CornerMask(c.StripWidth, c.StripHeight);
    button->SetImageList(AddList({c.StripWidth, c.StripHeight, 1, c.Color, clear}, form));
    EXPECT_EQ(button->Height(), c.ExpectedHeight);
    if (button->Height() != c.ExpectedHeight) return -1;
    int wrong = 0;
    for (int y = 0; y < c.ExpectedHeight; ++y)
      for (int x = 0; x < c.Width; ++x) wrong += button->Buffer().Pixel(x, y) != Composed(c, x, y);
    return wrong;
  }

  // `inButton` gives the expected colour of a screen pixel inside the button's rectangle.
  void ExpectScreen(const std::function<TColor(int, int)>& inButton, int width, int height) {
    const TBitmap& screen = Window().Screen;
    ASSERT_EQ(screen.Width(), 300);
    ASSERT_EQ(screen.Height(), 200);
    int wrong = 0;
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) {
        const bool inside = x >= kLeft && x < kLeft + width && y >= kTop && y < kTop + height;
        const TColor want = inside ? inButton(x, y) : kBackground;
        if (screen.Pixel(x, y) != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x - kLeft << ", " << y - kTop << ") of the button: got "
                        << std::hex << screen.Pixel(x, y) << ", want " << want;
      }
    EXPECT_EQ(wrong, 0);
  }
};

PaintCase Case(const char* name) {
  PaintCase c;
  c.Name = name;
  return c;
}

// "Beenden": B 5, e 7, e 7, n 7, d 6, e 7, n 7 = 46 wide; w div 2 = 23.
std::vector<PaintCase> PaintCases() {
  std::vector<PaintCase> cases;
  cases.push_back(Case("stored button, band 0"));
  {
    PaintCase c = Case("stored button, band 1 (hot)");
    c.Band = vsHot;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("stored button, band 2 (pressed)");
    c.Band = vsPressed;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("disabled: band 3 in the disabled colour");
    c.Band = vsDisabled;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("Width = 2 * RoundWidth: one middle pass");
    c.Width = 30;
    c.ExpectedTextLeft = 15 - 23;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("Width < 2 * RoundWidth: caps only, the right one on top");
    c.Width = 29;
    c.Caption = "";
    c.ExpectedTextLeft = 14;  // Round(14.5) ties to even
    cases.push_back(c);
  }
  {
    PaintCase c = Case("odd width 151, centred");
    c.Width = 151;
    c.ExpectedTextLeft = 76 - 23;  // Round(75.5) = 76
    cases.push_back(c);
  }
  {
    PaintCase c = Case("odd width 149, centred");
    c.Width = 149;
    c.ExpectedTextLeft = 74 - 23;  // Round(74.5) = 74
    cases.push_back(c);
  }
  {
    PaintCase c = Case("left aligned");
    c.Alignment = taLeftJustify;
    c.ExpectedTextLeft = 5;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("right aligned");
    c.Alignment = taRightJustify;
    c.ExpectedTextLeft = 150 - 46 - 5;
    cases.push_back(c);
  }
  for (const auto& [height, band, top] :
       {std::tuple{81, 20, 3}, {82, 20, 3}, {83, 21, 3}, {86, 22, 4}, {76, 19, 3}, {92, 23, 5}}) {
    PaintCase c = Case("band heights from strips of other heights");
    c.StripHeight = height;
    c.ExpectedHeight = band;
    c.ExpectedTextTop = top;
    c.Band = vsDisabled;  // the last band reaches below the strip for 83 and 86
    cases.push_back(c);
    c.Band = vsNormal;
    cases.push_back(c);
  }
  for (const int height : {1, 2}) {
    PaintCase c = Case("strip of height 1 or 2: a button of height 0 shows nothing");
    c.StripHeight = height;
    c.ExpectedHeight = 0;
    c.ExpectedTextTop = -7;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("middle source column at Ws: the second column comes out white");
    c.StripWidth = 17;
    c.ExpectedTextLeft = 52;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("middle source columns beyond Ws: white middle");
    c.StripWidth = 16;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("middle source column beyond the scratch surface");
    c.RoundWidth = 103;  // columns 104 (on the surface) and 105 (beyond it)
    c.StripWidth = 120;
    c.Width = 220;
    c.Caption = "";
    c.ExpectedTextLeft = 110;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("middle source columns left of the scratch surface");
    c.RoundWidth = -2;  // columns -1 (beyond) and 0
    c.Width = 100;
    c.Caption = "";
    c.ExpectedTextLeft = 50;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("band rows beyond the scratch surface come out white in the middle");
    c.StripHeight = 440;  // bands of 110 rows: band 0 already ends below row 104
    c.ExpectedHeight = 110;
    c.ExpectedTextTop = 55 - 7;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("see-through pixels in the middle columns come out white");
    c.Clear = [](int x, int y) { return (x == 16 && y % 3 == 0) || (x == 17 && y % 4 == 1); };
    cases.push_back(c);
  }
  {
    PaintCase c = Case("key colour in the strip is see-through, key +- 1 is drawn");
    c.Color = [](int x, int y) {
      if (y % 20 == 5 && x >= 3 && x <= 9) {
        const TColor near[] = {SkinKeyColor,     RGB(71, 95, 135), RGB(69, 95, 135),
                               RGB(70, 96, 135), RGB(70, 94, 135), RGB(70, 95, 136),
                               RGB(70, 95, 134)};
        return near[x - 3];
      }
      return StripColor(x, y);
    };
    cases.push_back(c);
  }
  {
    PaintCase c = Case("caption in the key colour is see-through");
    c.FontColor = SkinKeyColor;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("caption one off the key colour is drawn");
    c.FontColor = RGB(70, 95, 134);
    cases.push_back(c);
  }
  {
    // I 6 n 7 s 6 t 7 a 6 l 5 l 5 a 6 t 7 i 5 o 5 n 7 ' ' 7 s 6 t 7 a 6 r 5 t 7 e 7 n 7 = 124.
    PaintCase c = Case("caption wider than the button is cut at both edges");
    c.Caption = "Installation starten";
    c.Width = 100;
    c.ExpectedTextLeft = 50 - 62;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("empty caption: no text, the centre still computed");
    c.Caption = "";
    c.ExpectedTextLeft = 75;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("an index naming no image draws nothing from the strip");
    c.ImageIndex = -3;
    cases.push_back(c);
  }
  {
    PaintCase c = Case("a list with a background colour: see-through corners are not filled");
    c.ListBkColor = RGB(250, 0, 250);
    cases.push_back(c);
  }
  {
    PaintCase c = Case("an unmasked list: the mask still marks the see-through corners");
    c.Band = vsHot;
    c.ListMasked = false;
    c.ListBkColor = clBlack;
    cases.push_back(c);
  }
  return cases;
}

}  // namespace

TEST_F(ButtonPaintTest, ScreenMatchesTheComposedImage) {
  for (const PaintCase& c : PaintCases()) {
    SCOPED_TRACE(testing::Message()
                 << c.Name << " (strip " << c.StripWidth << " x " << c.StripHeight << ", width "
                 << c.Width << ", band " << static_cast<int>(c.Band) << ")");
    Check(c);
  }
}

// The face alone, with no application or form: one face object composes every case in turn,
// each from its own strip, and each must come out as the rules say, whatever the face before
// it was.
TEST(ButtonFaceTest, ComposesEveryCaseWithoutAFormWhateverCameBefore) {
  TBoxFontEngine engine;
  const TScopedFontEngine scoped(engine);
  TButtonFace face;
  for (const PaintCase& c : PaintCases()) {
    SCOPED_TRACE(c.Name);
    TImageList list;
    FillStrip(list, {c.StripWidth, c.StripHeight, 1, c.Color,
                     c.Clear ? c.Clear : CornerMask(c.StripWidth, c.StripHeight)});
    list.SetBkColor(c.ListBkColor);
    list.SetMasked(c.ListMasked);
    TButtonFaceSpec spec;
    spec.Strip = &list;
    spec.ImageIndex = c.ImageIndex;
    spec.Band = c.Band;
    spec.Width = c.Width;
    spec.Height = c.ExpectedHeight;
    spec.Caption = c.Caption;
    spec.Font.Color = c.Band == vsDisabled ? clSilver : c.FontColor;
    spec.RoundWidth = c.RoundWidth;
    spec.TextDistance = 5;
    spec.Alignment = c.Alignment;
    face.Compose(spec);
    ASSERT_EQ(face.Image().Width(), c.Width);
    ASSERT_EQ(face.Image().Height(), c.ExpectedHeight);
    EXPECT_EQ(face.TextLeft(), c.ExpectedTextLeft);
    int wrong = 0;
    for (int y = 0; y < c.ExpectedHeight; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const TColor want = Composed(c, x, y);
        if (face.Image().Pixel(x, y) != want && ++wrong <= 3)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): got " << std::hex
                        << face.Image().Pixel(x, y) << ", want " << want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// The column table for the stored buttons, written out: 150 wide, RoundWidth 15, strip 60.
TEST_F(ButtonPaintTest, StoredButtonFollowsTheColumnTable) {
  TStripSpec spec;
  spec.Color = StripColor;
  TImageList* list = AddList(spec, form);  // opaque throughout
  TProbeButton* button = AddButton("bStored", Bounds(kLeft, kTop, 150, 20));
  button->SetImageList(list);
  RunApp();
  const auto column = [](int x) {
    if (x <= 14) return x;    // left cap
    if (x <= 135) return 16;  // middle: strip column RoundWidth + 1
    if (x == 136) return 17;  // strip column RoundWidth + 2
    return x - 90;            // right cap: 137..149 show strip columns 47..59
  };
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 150; ++x)
      ASSERT_EQ(button->Buffer().Pixel(x, y), StripColor(column(x), y)) << x << "," << y;
}

TEST_F(ButtonPaintTest, DirectRepaintFromHotToNormalKeepsHotPixelsWhereBandZeroIsSeeThrough) {
  PaintCase normal = Case("normal");
  normal.Caption = "";
  normal.ExpectedTextLeft = 75;
  PaintCase hot = normal;
  hot.Band = vsHot;
  TImageList* list = AddList({60, 80, 1, StripColor, CornerMask(60, 80)}, form);
  TProbeButton* button = AddButton("bHot", Bounds(kLeft, kTop, 150, 20));
  button->SetCaption("");
  button->SetImageList(list);
  backend->MoveTo(kLeft + 70, kTop + 10);
  backend->MoveTo(250, 150);
  RunApp();
  ASSERT_EQ(button->State(), vsNormal);
  // Band 0 over band 1 over the background: the window was not repainted in between.
  ExpectScreen(
      [&](int x, int y) {
        const TColor top = Composed(normal, x - kLeft, y - kTop);
        if (top != SkinKeyColor) return top;
        const TColor under = Composed(hot, x - kLeft, y - kTop);
        return under != SkinKeyColor ? under : kBackground;
      },
      150, 20);
  // Some pixel really shows band 1 there: (2, 0) is see-through in band 0, opaque in band 1.
  EXPECT_EQ(Window().Screen.Pixel(kLeft + 2, kTop), StripColor(2, 20));
}

TEST_F(ButtonPaintTest, DisablingAHotButtonShowsTheDisabledBandAndColour) {
  PaintCase disabled = Case("disabled");
  disabled.Band = vsDisabled;
  TImageList* list = AddList({60, 80, 1, StripColor, CornerMask(60, 80)}, form);
  TProbeButton* button = AddButton("bOff", Bounds(kLeft, kTop, 150, 20));
  button->SetCaption("Beenden");
  button->SetImageList(list);
  backend->MoveTo(kLeft + 70, kTop + 10);
  backend->Call([&] {
    ASSERT_EQ(button->State(), vsHot);
    button->SetButtonEnabled(false);
  });
  RunApp();
  EXPECT_EQ(button->State(), vsDisabled);
  EXPECT_EQ(button->Font().Color, clWindowText);  // only the copy took the disabled colour
  ExpectScreen(
      [&](int x, int y) {
        const TColor v = Composed(disabled, x - kLeft, y - kTop);
        return v == SkinKeyColor ? kBackground : v;
      },
      150, 20);
}

// Values no layout would hold still draw inside the button's rectangle only, in bounded time.
TEST_F(ButtonPaintTest, ExtremeValuesDrawNothingOutsideTheButton) {
  struct Extreme {
    int Width;
    int RoundWidth;
    int TextDistance;
    TAlignment Alignment;
  };
  const Extreme cases[] = {
      {150, INT32_MAX, 5, taCenter},
      {150, INT32_MIN, 5, taCenter},
      {150, -1, 5, taCenter},
      {150, 0, 5, taCenter},
      {150, 52, 5, taCenter},
      {150, 104, 5, taCenter},
      {150, 105, 5, taCenter},
      {0, 15, 5, taCenter},
      {1, 15, 5, taCenter},
      {2, 0, 5, taCenter},
      {-40, 15, 5, taCenter},
      {150, 15, INT32_MAX, taLeftJustify},
      {150, 15, INT32_MIN, taLeftJustify},
      {150, 15, INT32_MAX, taRightJustify},
      {150, 15, INT32_MIN, taRightJustify},
  };
  for (const Extreme& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.Width << ", round width " << c.RoundWidth
                                    << ", text distance " << c.TextDistance);
    Start();
    TImageList* list = AddList({60, 80, 1, StripColor, CornerMask(60, 80)}, form);
    TProbeButton* button = AddButton("bExtreme", Bounds(kLeft, kTop, c.Width, 20));
    TCanvas canvas(form->BackBuffer());
    canvas.Brush.Color = kBackground;
    canvas.FillRect(form->BackBuffer().BoundsRect());
    button->SetRoundWidth(c.RoundWidth);
    button->SetTextDistance(c.TextDistance);
    button->SetAlignment(c.Alignment);
    button->SetCaption("Installation starten");
    button->SetImageList(list);
    const TRect area = Bounds(kLeft, kTop, std::max(c.Width, 0), 20);
    const TBitmap& shown = form->BackBuffer();
    int outside = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x)
        outside += !area.Contains({x, y}) && shown.Pixel(x, y) != kBackground;
    EXPECT_EQ(outside, 0);
  }
}

// A band reaching below its strip reads white scratch rows for its middle, even after a taller
// strip of the same button drew on those rows: disabled, so band 3, of a 100-row strip (rows 75
// to 99), then of an 83-row one, whose band 3 (rows 63 to 83) ends one row below the strip.
TEST_F(ButtonPaintTest, RowsBelowAShorterStripAreWhiteAfterATallerStripWasDrawn) {
  PaintCase tall = Case("band 3 of a 100-row strip");
  tall.Caption = "";
  tall.Band = vsDisabled;
  tall.StripHeight = 100;
  tall.ExpectedHeight = 25;
  PaintCase shorter = tall;
  shorter.Name = "band 3 of an 83-row strip";
  shorter.StripHeight = 83;
  shorter.ExpectedHeight = 21;

  TProbeButton* button = AddButton("bBelow", Bounds(kLeft, kTop, 150, 20));
  button->SetCaption("");
  button->SetButtonEnabled(false);
  for (const PaintCase* c : {&tall, &shorter, &tall, &shorter}) {
    SCOPED_TRACE(c->Name);
    EXPECT_EQ(PaintFromStripOf(button, *c), 0);
  }
  // The last row of the shorter strip's band lies below it: a white middle between see-through
  // caps.
  EXPECT_EQ(button->Buffer().Pixel(75, 20), clWhite);
  EXPECT_EQ(button->Buffer().Pixel(5, 20), SkinKeyColor);
}

// Every paint reads its middle from a surface that is white wherever this paint's strip has
// not drawn, whatever earlier paints of the same button drew there: a strip with an opaque
// middle, then one whose middle columns are see-through, then one too narrow to reach them.
TEST_F(ButtonPaintTest, EachPaintReadsTheMiddleFromAFreshWhiteSurface) {
  PaintCase opaque = Case("opaque middle");
  opaque.Caption = "";
  opaque.Clear = [](int, int) { return false; };
  PaintCase holes = opaque;
  holes.Name = "see-through middle columns";
  holes.Clear = [](int x, int y) { return (x == 16 && y % 2 == 0) || x == 17; };
  PaintCase narrow = opaque;
  narrow.Name = "strip narrower than the middle columns";
  narrow.StripWidth = 16;
  PaintCase tall = opaque;
  tall.Name = "band 0 of a taller strip";
  tall.StripHeight = 100;
  tall.ExpectedHeight = 25;

  TProbeButton* button = AddButton("bScratch", Bounds(kLeft, kTop, 150, 20));
  button->SetCaption("");
  for (const PaintCase* c : {&opaque, &holes, &opaque, &narrow, &tall, &holes}) {
    SCOPED_TRACE(c->Name);
    EXPECT_EQ(PaintFromStripOf(button, *c), 0);
    // The middle really is what tells the strips apart.
    EXPECT_EQ(button->Buffer().Pixel(75, 0),
              c == &opaque || c == &tall ? StripColor(16, 0) : clWhite);
  }
}

// A paint shows the face of the values as they are at that moment, however they changed since
// the last paint: behind the button's back (the strip refilled in place), through values that
// take effect only at the next repaint, or outside the program (the system's colour scheme).
TEST_F(ButtonPaintTest, RepaintShowsTheFaceOfTheValuesAsTheyAreNow) {
  struct Change {
    const char* Name;
    std::function<void(TProbeButton*)> Prepare;  // before the first paint
    std::function<void(TProbeButton*, TImageList*)> Apply;
  };
  const auto none = [](TProbeButton*) {};
  const std::vector<Change> changes = {
      {"the strip refilled in place", none,
       [](TProbeButton*, TImageList* list) {
         list->Clear();
         FillStrip(*list, PlainStrip());
       }},
      {"the round width", none, [](TProbeButton* b, TImageList*) { b->SetRoundWidth(4); }},
      {"the disabled caption's colour", [](TProbeButton* b) { b->SetButtonEnabled(false); },
       [](TProbeButton* b, TImageList*) { b->SetDisabledFontColor(RGB(0, 200, 0)); }},
      {"the font's height", none,
       [](TProbeButton* b, TImageList*) {
         TFont font = b->Font();
         font.Height = -16;
         b->SetFont(font);
       }},
      {"the scheme's window text colour", none,
       [this](TProbeButton*, TImageList*) { backend->SetSystemColor(8, RGB(200, 0, 0)); }},
  };
  const auto differing = [](const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int wrong = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) wrong += a.Pixel(x, y) != b.Pixel(x, y);
    return wrong;
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.Name);
    Start();
    TImageList* list = AddList({60, 80, 1, StripColor, CornerMask(60, 80)}, form);
    TProbeButton* button = AddButton("bNow", Bounds(kLeft, kTop, 150, 20));
    button->SetCaption("Abc");
    ASSERT_EQ(button->Font().Color, clWindowText);
    c.Prepare(button);
    button->SetImageList(list);
    const TBitmap before = button->Buffer();
    c.Apply(button, list);
    button->Paint();
    TButtonFace fresh;
    fresh.Compose(button->FaceSpec());
    EXPECT_NE(differing(before, fresh.Image()), 0) << "the change does not show at all";
    EXPECT_EQ(differing(button->Buffer(), fresh.Image()), 0);
  }
}
