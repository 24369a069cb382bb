// The paint cycle, the controls' canvas and direct drawing reaching the screen at once.

#include "Exceptions.h"
#include "HeadlessApp.h"

namespace {

constexpr TColor kRed = RGB(255, 0, 0);
constexpr TColor kGreen = RGB(0, 255, 0);
constexpr TColor kBlue = RGB(0, 0, 255);
constexpr TColor kYellow = RGB(255, 255, 0);

// Exposes Paint so a test can call it the way a control repaints itself from a handler.
class TDirectControl : public TLogControl {
 public:
  using TLogControl::TLogControl;
  // Paints without marking anything invalid, so what it draws doesn't wait for a paint cycle.
  void PaintNow() { Paint(); }
};

// A covers (10, 10) - (60, 30) and B (40, 20) - (90, 40). B is added later and so lies on top in
// the shared part, (40, 20) - (60, 30).
class PaintTest : public HeadlessApp {
 protected:
  void SetUp() override {
    HeadlessApp::SetUp();
    form->SetColor(clBlack);
    a = new TDirectControl(form, "A", &log);
    a->SetParent(form);
    a->SetBounds(10, 10, 50, 20);
    a->PaintColor = kRed;
    b = AddControl("B", Bounds(40, 20, 50, 20));  // overlaps A's lower right corner
    b->PaintColor = kGreen;
  }
  // Reads what has been presented to the window. The form's back buffer is a separate picture and
  // can be ahead of it.
  TColor ScreenAt(int x, int y) const { return Window().Screen.Pixel(x, y); }

  TDirectControl* a = nullptr;
  TLogControl* b = nullptr;
};

}  // namespace

TEST_F(PaintTest, ShowingPaintsColourThenChildrenInZOrderAndPresentsOnce) {
  RunApp();
  ASSERT_EQ(Window().Presented.size(), 1u);
  EXPECT_EQ(Window().Presented[0], Bounds(0, 0, 200, 100));
  // The probes sit on the edges: (39, 19) is still A, (40, 20) is B's first pixel, and (60, 10) is
  // the first one to the right of A.
  struct Probe {
    TPoint At;
    TColor Expected;
  };
  const Probe probes[] = {
      {{0, 0}, clBlack},  {{199, 99}, clBlack}, {{10, 10}, kRed},   {{39, 19}, kRed},
      {{40, 20}, kGreen}, {{59, 29}, kGreen},   {{89, 39}, kGreen}, {{60, 10}, clBlack},
      {{9, 29}, clBlack}, {{90, 20}, clBlack},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(ScreenAt(p.At.X, p.At.Y), p.Expected) << p.At.X << "," << p.At.Y;
}

TEST_F(PaintTest, ExposedAreaIsRepaintedClippedToTheRegion) {
  backend->Call([this] { a->PaintColor = kBlue; });  // no repaint requested
  backend->Expose(Bounds(0, 0, 30, 100));
  RunApp();
  EXPECT_EQ(Window().Presented.back(), Bounds(0, 0, 30, 100));
  EXPECT_EQ(ScreenAt(29, 15), kBlue);  // inside the region
  EXPECT_EQ(ScreenAt(30, 15), kRed);   // A outside the region keeps the old paint
  // Once for the showing and once for the exposed strip. B starts at x = 40, beyond the strip's
  // end at 30, so it isn't asked to paint again.
  EXPECT_EQ(a->PaintCount, 2);
  EXPECT_EQ(b->PaintCount, 1);  // B lies wholly outside the region
}

TEST_F(PaintTest, InvalidRegionIsTheUnionOfEverythingMarked) {
  struct Case {
    const char* Name;
    std::function<void()> Change;
    TRect Expected;
  };
  // The region is one rectangle around everything marked. Moving A from (10, 10) - (60, 30) to
  // (100, 60) - (150, 80) gives (10, 10) - (150, 80), gap included. Parts beyond the form are cut
  // off: B moved to x = 180 would end at 230, but the region ends at 200.
  const Case cases[] = {
      {"move: old and new area", [this] { a->SetBounds(100, 60, 50, 20); }, Rect(10, 10, 150, 80)},
      {"same bounds again: nothing", [this] { a->SetBounds(10, 10, 50, 20); }, TRect{}},
      {"hide", [this] { b->Hide(); }, Bounds(40, 20, 50, 20)},
      {"disable", [this] { a->SetEnabled(false); }, Bounds(10, 10, 50, 20)},
      {"font", [this] { a->SetFont(TFont{}); }, Bounds(10, 10, 50, 20)},
      {"control partly outside the client area", [this] { b->SetLeft(180); },
       Rect(40, 20, 200, 40)},
      {"form colour", [this] { form->SetColor(clWhite); }, Rect(0, 0, 200, 100)},
      {"invisible control: nothing",
       [this] {
         // Hiding marks B's area itself. The paint cycle that follows empties the region, so only
         // the change of bounds is measured.
         b->Hide();
         form->PaintInvalid();
         b->SetBounds(0, 0, 5, 5);
       },
       TRect{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The changes captured the fixture, not the controls, so they act on the a and b built anew
    // here.
    TearDown();
    SetUp();
    // Setting up leaves areas marked. They are painted away first, so what is found later comes
    // from the change alone.
    form->PaintInvalid();
    ASSERT_TRUE(form->InvalidRegion().IsEmpty());
    c.Change();
    EXPECT_EQ(form->InvalidRegion(), c.Expected);
  }
}

TEST_F(PaintTest, DirectDrawingFromAHandlerIsOnTheScreenBeforeTheHandlerReturns) {
  TColor seenDuringClick = clNone;
  int presentsBeforeClick = 0;
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    // Taken before drawing, so the check at the end can demand exactly one more present for the
    // whole click.
    presentsBeforeClick = Window().PresentCount;
    a->PaintColor = kYellow;
    a->PaintNow();
  };
  a->OnClick = [&](TObject*) {
    // The click comes with the release, after the press handler has returned. The yellow is
    // already on the screen with no paint cycle in between.
    seenDuringClick = ScreenAt(20, 15);
    EXPECT_TRUE(form->InvalidRegion().IsEmpty());  // no paint cycle was needed for it
  };
  backend->ClickAt(20, 15);
  RunApp();
  EXPECT_EQ(seenDuringClick, kYellow);
  EXPECT_EQ(Window().PresentCount, presentsBeforeClick + 1);
  EXPECT_EQ(Window().Presented.back(), Bounds(10, 10, 50, 20));
}

TEST_F(PaintTest, DirectDrawingIsClippedToTheControl) {
  backend->Call([this] {
    TCanvas& canvas = a->Canvas();
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 50, 20));
    canvas.Brush.Color = kBlue;
    // Reaches past A on all sides, in A's coordinates. Clipped to (0, 0) - (50, 20), it fills (10,
    // 10) - (60, 30) on the form.
    canvas.FillRect(Rect(-10, -10, 100, 100));
  });
  RunApp();
  EXPECT_EQ(ScreenAt(10, 10), kBlue);
  EXPECT_EQ(ScreenAt(59, 29), kBlue);  // drawn over B: direct drawing ignores the z-order
  EXPECT_EQ(ScreenAt(9, 10), clBlack);
  EXPECT_EQ(ScreenAt(60, 29), kGreen);
  EXPECT_EQ(Window().Presented.back(), Bounds(10, 10, 50, 20));
}

TEST_F(PaintTest, CanvasKeepsBrushAndFontAcrossCalls) {
  TCanvas& first = a->Canvas();
  first.Brush.Style = bsClear;
  first.Font.Height = -20;
  // Only the origin may follow the move. The canvas stays the same object, and its brush and font
  // keep what was set.
  a->SetLeft(30);
  TCanvas& second = a->Canvas();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.Brush.Style, bsClear);
  EXPECT_EQ(second.Font.Height, -20);
  EXPECT_EQ(second.Origin(), (TPoint{30, 10}));
}

TEST_F(PaintTest, InsideThePaintCycleTheCanvasIsClippedToTheRegionToo) {
  std::vector<TRect> clips;
  class TClipProbe : public TGraphicControl {
   public:
    TClipProbe(TComponent* owner, std::vector<TRect>* clips)
        : TGraphicControl(owner), clips_(clips) {}

   protected:
    void Paint() override { clips_->push_back(Canvas().ClipRect()); }

   private:
    std::vector<TRect>* clips_;
  };
  auto* probe = new TClipProbe(form, &clips);
  probe->SetParent(form);
  probe->SetBounds(100, 50, 40, 40);
  backend->Expose(Rect(120, 0, 200, 70));
  RunApp();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0], Rect(0, 0, 40, 40));   // the showing: whole client area
  // The exposed (120, 0) - (200, 70) meets the probe's (100, 50) - (140, 90) in (120, 50) - (140,
  // 70). Less the probe's corner, that is (20, 0) - (40, 20).
  EXPECT_EQ(clips[1], Rect(20, 0, 40, 20));  // the exposed part, in control coordinates
}

TEST_F(PaintTest, NothingIsPresentedWhileTheFormIsHidden) {
  // RunApp, which shows the form, is not called in this test, so both ways of painting end in the
  // back buffer.
  a->PaintNow();
  form->PaintInvalid();
  EXPECT_EQ(Window().PresentCount, 0);
  EXPECT_EQ(form->BackBuffer().Pixel(10, 10), kRed);  // the back buffer has it all the same
}

TEST(GraphicControlCanvas, ControlOnNoFormHasNoCanvas) {
  // It has neither owner nor parent, so there is no form whose surface it could draw on, and
  // Canvas throws instead of returning one.
  TGraphicControl loose(nullptr);
  loose.SetName("Loose");
  EXPECT_THROW(loose.Canvas(), Exception);
}

TEST_F(PaintTest, PaletteReachesTheWindowNowAndOnActivation) {
  const std::vector<TColor> palette = {clBlack, kRed, kGreen};
  form->SetPalette(palette);
  backend->Activate();
  RunApp();
  // Two entries for one SetPalette: the first from the call itself, the second from the
  // activation.
  EXPECT_EQ(Window().Palettes, (std::vector<std::vector<TColor>>{palette, palette}));
}
