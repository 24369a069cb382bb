// The skinned button's Paint under random property values: strip sizes and contents, bounds,
// round width, text distance, alignment, image index, caption, enabled flag and the visual
// state, in random order, on a headless form, with the image list sometimes freed under the
// button. After every step the button must keep its height at the band height, its composing
// image at its own size, and must not have drawn outside its rectangle on the form; after a
// paint, a face composed afresh from the button's spec must be the button's image.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Application.h"
#include "BoxFontEngine.h"
#include "ButtonFace.h"
#include "Form.h"
#include "FuzzExpect.h"
#include "HeadlessBackend.h"
#include "ImageList.h"
#include "ZindleButton.h"

namespace {

// Reaches the mouse handlers that the form's dispatch would call.
class TFuzzButton : public TZindleButton {
 public:
  using TZindleButton::TZindleButton;
  void Enter() { MouseEnter(); }
  void Leave() { MouseLeave(); }
  void Down() { MouseDown(mbLeft, 0, 1, 1); }
  void Up() { MouseUp(mbLeft, 0, 1, 1); }
};

struct Stage {
  std::unique_ptr<TApplication> app;
  TForm* form = nullptr;
};

Stage* g_stage = nullptr;  // lives for the whole run

// Wider buttons only cost memory and time in proportion; the arithmetic of far-off columns is
// reached through the round width and the text distance, which take any value. The bounds
// stay plausible: the control's rectangle is left + width, which no control can hold beyond
// the int range.
constexpr int kMaxWidth = 1200;

// Mostly plausible values, now and then any 32-bit value.
std::int32_t Amount(FuzzedDataProvider& in, std::int32_t low, std::int32_t high) {
  if (in.ConsumeIntegralInRange(0, 7) == 7) return in.ConsumeIntegral<std::int32_t>();
  return in.ConsumeIntegralInRange(low, high);
}

// A strip whose pixels come from a few colours that matter to the composition: the key, white
// (the scratch surface's see-through), black and a plain colour; the mask marks some see-through.
void FillList(FuzzedDataProvider& in, TImageList& list) {
  list.SetWidth(in.ConsumeIntegralInRange(-2, 72));
  list.SetHeight(in.ConsumeIntegralInRange(-2, 140));
  const int count = in.ConsumeIntegralInRange(0, 3);
  const int width = std::max(0, list.Width()) * count + in.ConsumeIntegralInRange(-1, 1);
  const int height = std::max(0, list.Height()) + in.ConsumeIntegralInRange(-2, 2);
  TBitmap image(width, height);
  TBitmap mask(width, height);
  static constexpr TColor kColours[] = {SkinKeyColor, clWhite, clBlack, RGB(200, 150, 30)};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint8_t bits = in.ConsumeIntegral<std::uint8_t>();
      image.SetPixel(x, y, kColours[bits & 3]);
      mask.SetPixel(x, y, (bits & 4) != 0 ? clWhite : clBlack);
    }
  list.Add(image, mask);
}

// What lies outside the button's rectangle must be as it was: 24-bit rows compared byte for
// byte, left and right of the rectangle where a row crosses it.
void ExpectOutsideUnchanged(const TBitmap& before, const TBitmap& after, const TRect& button) {
  FUZZ_EXPECT(before.Width() == after.Width() && before.Height() == after.Height());
  const TRect inside = IntersectRect(button, after.BoundsRect());
  const std::size_t rowBytes = static_cast<std::size_t>(after.Width()) * 3;
  for (int y = 0; y < after.Height(); ++y) {
    const std::uint8_t* was = before.ScanLine(y);
    const std::uint8_t* is = after.ScanLine(y);
    if (y < inside.Top || y >= inside.Bottom || inside.IsEmpty()) {
      FUZZ_EXPECT(std::memcmp(was, is, rowBytes) == 0);
      continue;
    }
    const std::size_t left = static_cast<std::size_t>(inside.Left) * 3;
    const std::size_t right = static_cast<std::size_t>(inside.Right) * 3;
    FUZZ_EXPECT(std::memcmp(was, is, left) == 0);
    FUZZ_EXPECT(std::memcmp(was + right, is + right, rowBytes - right) == 0);
  }
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  if (a.Empty()) return true;  // no pixel memory to compare
  const std::size_t rowBytes = static_cast<std::size_t>(a.Width()) * 3;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), rowBytes) != 0) return false;
  return true;
}

// `painted`: the step ended with a paint, so the composing image has the button's size.
void ExpectInvariants(const TFuzzButton& button, const TImageList* list, bool painted) {
  FUZZ_EXPECT(button.State() >= vsNormal && button.State() <= vsDisabled);
  if (list == nullptr) return;
  FUZZ_EXPECT(button.Height() == Round(list->Height() / 4.0));
  if (!painted) return;
  FUZZ_EXPECT(button.Buffer().Width() == std::max(0, button.Width()));
  FUZZ_EXPECT(button.Buffer().Height() == std::max(0, button.Height()));
  if (!button.ButtonEnabled()) FUZZ_EXPECT(button.State() == vsDisabled);
  // The face depends on its spec alone, not on what the button composed before.
  TButtonFace fresh;
  fresh.Compose(button.FaceSpec());
  FUZZ_EXPECT(SamePixels(fresh.Image(), button.Buffer()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_stage = new Stage;
  auto platform =
      std::make_unique<THeadlessBackend>([] { return std::make_unique<TBoxFontEngine>(); });
  g_stage->app = std::make_unique<TApplication>(std::move(platform), TResourceTable{});
  g_stage->app->CreateForm(g_stage->form);
  g_stage->form->SetBounds(0, 0, 160, 90);
  g_stage->form->SetColor(RGB(0, 0, 90));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  TForm& form = *g_stage->form;
  TBitmap& surface = form.BackBuffer();
  surface.Canvas().Brush.Color = RGB(0, 0, 90);
  surface.Canvas().FillRect(surface.BoundsRect());

  // Owned by the form; freed below unless a step frees the list first.
  auto* list = new TImageList(&form);
  FillList(in, *list);
  auto* button = new TFuzzButton(&form);
  button->SetParent(&form);
  button->SetBounds(in.ConsumeIntegralInRange(-40, 180), in.ConsumeIntegralInRange(-40, 100),
                    in.ConsumeIntegralInRange(-8, kMaxWidth), in.ConsumeIntegralInRange(-8, 60));
  const TImageList* current = nullptr;  // what the button should be drawing from

  for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
    const TBitmap before = surface;
    const TRect area = button->BoundsRect();
    bool painted = false;
    switch (in.ConsumeIntegralInRange(0, 14)) {
      case 0:
        if (list != nullptr) button->SetImageList(list);
        current = list;
        break;
      case 1:
        button->SetImageIndex(Amount(in, -2, 4));
        if (current != nullptr) FUZZ_EXPECT(button->ImageIndex() <= current->Count() - 1);
        break;
      case 2:
        button->SetCaption(in.ConsumeRandomLengthString(48));
        break;
      case 3:
        button->SetRoundWidth(Amount(in, -4, 80));
        break;
      case 4:
        button->SetTextDistance(Amount(in, -20, 200));
        break;
      case 5:
        button->SetAlignment(static_cast<TAlignment>(in.ConsumeIntegralInRange(0, 2)));
        break;
      case 6:
        button->SetButtonEnabled(in.ConsumeBool());
        break;
      case 7:
        button->SetWidth(in.ConsumeIntegralInRange(-8, kMaxWidth));
        break;
      case 8:
        button->Enter();
        break;
      case 9:
        button->Down();
        break;
      case 10:
        button->Up();
        break;
      case 11:
        button->Leave();
        break;
      case 12:
        // The list goes first: the button must let go of it and stop painting from it.
        delete list;
        list = nullptr;
        current = nullptr;
        FUZZ_EXPECT(button->ImageList() == nullptr);
        break;
      case 13:
        button->SetDisabledFontColor(in.ConsumeBool() ? clSilver : SkinKeyColor);
        break;
      default:
        button->Paint();
        painted = true;
        break;
    }
    FUZZ_EXPECT(button->ImageList() == current);
    ExpectInvariants(*button, current, painted);
    // A changed rectangle repaints only in the next paint cycle; a step that paints draws at
    // most inside the rectangle the button had before or after it.
    ExpectOutsideUnchanged(before, surface, UnionRect(area, button->BoundsRect()));
  }
  const TBitmap before = surface;
  button->Paint();
  ExpectInvariants(*button, current, true);
  ExpectOutsideUnchanged(before, surface, button->BoundsRect());

  if (in.ConsumeBool()) {
    delete button;
    delete list;
  } else {
    delete list;
    delete button;
  }
  return 0;
}
