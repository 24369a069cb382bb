#include "ZindleButton.h"

#include <algorithm>
#include <cstring>

#include "Canvas.h"
#include "ImageList.h"
#include "Watched.h"

namespace {

// The scratch surface's size: the default size of an unshown picture control, whose canvas
// the middle columns have always been read from.
constexpr int kScratchSize = 105;

// Far enough outside any bitmap that clamping a coordinate to it changes nothing that is
// drawn, near enough that sums of a few such values stay inside an int.
constexpr long long kFar = 1LL << 28;

int ClampFar(long long v) {
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

// Round(Hs / 4), ties to even: the height of one band of the strip.
int BandHeight(int stripHeight) {
  return Round(stripHeight / 4.0);
}

}  // namespace

TZindleButton::TZindleButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetWidth(30);
  SetHeight(30);
  FRoundWidth = 15;
  FButtonEnabled = true;
  FDisabledFontColor = clSilver;
  FState = vsNormal;
  FTextDistance = 5;
  FAlignment = taCenter;
  FBuffer = std::make_unique<TBitmap>(0, 0, pf24bit);
}

TZindleButton::~TZindleButton() = default;

void TZindleButton::SetImageList(TImageList* value) {
  // The list may belong to another owner and be freed first; its free notification is what
  // tells us to let go of it, so follow the list we point at.
  if (FImageList != nullptr && FImageList != value) FImageList->RemoveFreeNotification(this);
  FImageList = value;
  if (value == nullptr) return;
  value->FreeNotification(this);
  Paint();
}

void TZindleButton::SetImageIndex(std::int32_t value) {
  if (FImageList != nullptr && value > FImageList->Count() - 1) value = FImageList->Count() - 1;
  FImageIndex = value;
  Paint();
}

void TZindleButton::SetCaption(const std::string& value) {
  FCaption = value;
  Paint();
}

bool TZindleButton::Enabled() {
  FState = FButtonEnabled ? vsNormal : vsDisabled;
  return FButtonEnabled;
}

void TZindleButton::SetEnabled(bool value) {
  FButtonEnabled = value;
  FState = value ? vsNormal : vsDisabled;
  Paint();
}

void TZindleButton::SetDisabledFontColor(TColor value) {
  FDisabledFontColor = value;
}

void TZindleButton::SetRoundWidth(std::int32_t value) {
  FRoundWidth = value;
}

void TZindleButton::SetTextDistance(std::int32_t value) {
  FTextDistance = value;
  Paint();
}

void TZindleButton::SetAlignment(TAlignment value) {
  FAlignment = value;
  Paint();
}

void TZindleButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && FImageList != nullptr &&
      AComponent == static_cast<TComponent*>(FImageList)) {
    SetImageList(nullptr);
  } else if (Operation == opInsert && AComponent == this && FImageList != nullptr) {
    // A new owner may no longer be the list's: the owner's removal notices would then miss
    // us, so ask the list itself again.
    FImageList->FreeNotification(this);
  }
}

void TZindleButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (!self) return;  // OnMouseDown freed the button
  if (FButtonEnabled) {
    FState = vsPressed;
    Paint();
  } else {
    FState = vsDisabled;
  }
}

void TZindleButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!self) return;  // OnMouseUp freed the button
  if (FButtonEnabled) {
    // A release that finds the state normal (the pointer left while the button was held)
    // stays normal; any other ends over the button and shows it hot.
    FState = FState == vsNormal ? vsNormal : vsHot;
    Paint();
  } else {
    FState = vsDisabled;
  }
}

void TZindleButton::Click() {
  if (FState != vsDisabled) TGraphicControl::Click();
}

void TZindleButton::MouseEnter() {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseEnter();
  if (!self || (ComponentState() & csLoading) != 0) return;
  if (FButtonEnabled) {
    FState = vsHot;
    Paint();
  } else {
    FState = vsDisabled;
  }
}

void TZindleButton::MouseLeave() {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseLeave();
  if (!self) return;
  if (FButtonEnabled) {
    FState = vsNormal;
    Paint();
  } else {
    FState = vsDisabled;
  }
}

void TZindleButton::Paint() {
  TGraphicControl::Paint();
  if (FImageList == nullptr) return;
  if (!FButtonEnabled) FState = vsDisabled;
  const int s = FState;
  const int stripWidth = FImageList->Width();
  const int h = BandHeight(FImageList->Height());
  SetHeight(h);

  // White where the strip is see-through or absent: the middle is read from here.
  TBitmap& scratch = FreshScratch();

  if (FBuffer->Width() != Width()) FBuffer->SetWidth(Width());
  if (FBuffer->Height() != Height()) FBuffer->SetHeight(Height());
  TCanvas& buffer = FBuffer->Canvas();
  buffer.Brush.Style = bsSolid;
  buffer.Brush.Color = SkinKeyColor;
  buffer.FillRect(Rect(0, 0, Width(), Height()));

  FScratchDrawnRows = std::min(kScratchSize, FImageList->Height());
  FImageList->DrawTransparent(scratch.Canvas(), 0, 0, FImageIndex);
  // Only the rows of band s fall inside the buffer.
  const int bandTop = Saturate(-static_cast<long long>(s) * Height());
  FImageList->DrawTransparent(buffer, 0, bandTop, FImageIndex);
  FImageList->DrawTransparent(buffer, Saturate(static_cast<long long>(Width()) - stripWidth),
                              bandTop, FImageIndex);
  ComposeMiddle(buffer, scratch.Canvas(), h, s);

  buffer.Font = Font();
  buffer.Brush.Style = bsClear;
  if (!FButtonEnabled) buffer.Font.Color = FDisabledFontColor;
  ComputeTextLeft(buffer.TextWidth(FCaption));
  const int t = buffer.TextHeight(FCaption);
  const int y = Round(Height() / 2.0) - t / 2;
  buffer.TextOut(FTextLeft, y, FCaption);

  TCanvas& surface = Canvas();
  surface.Brush.Style = bsClear;
  surface.BrushCopy(Rect(0, 0, Width(), Height()), *FBuffer, Rect(0, 0, Width(), Height()),
                    SkinKeyColor);
}

TBitmap& TZindleButton::FreshScratch() {
  if (FScratch.Empty()) FScratch.SetSize(kScratchSize, kScratchSize);  // white
  // White is 0xFF in every byte: the rows the last strip was drawn on, as one block.
  std::memset(FScratch.ScanLine(0), 0xFF,
              static_cast<std::size_t>(FScratch.Stride()) * FScratchDrawnRows);
  FScratchDrawnRows = 0;
  return FScratch;
}

// Passes i = 0 .. n with n = Width - 2 * RoundWidth, each copying band columns RoundWidth + 1
// and + 2 to buffer columns RoundWidth + i and + i + 1; later passes overwrite the second
// column of earlier ones.
void TZindleButton::ComposeMiddle(TCanvas& buffer, const TCanvas& scratch, int bandHeight,
                                  int band) const {
  const long long roundWidth = FRoundWidth;
  const long long n = static_cast<long long>(Width()) - 2 * roundWidth;
  if (n < 0) return;

  const TRect source = Rect(ClampFar(roundWidth + 1), ClampFar(1LL * bandHeight * band),
                            ClampFar(roundWidth + 3), ClampFar(1LL * bandHeight * (band + 1)));
  // Source pixels beyond the scratch surface come out white, as its own see-through pixels
  // do: such a pass whitens its two columns first and the copy then writes what it has.
  const bool partlyOutside = IntersectRect(source, scratch.Target().BoundsRect()) != source;
  const TBrush white{clWhite, bsSolid};

  // Passes whose two columns lie wholly left of or right of the buffer draw nothing.
  const long long first = std::max(0LL, -roundWidth - 1);
  const long long last = std::min(n, static_cast<long long>(Width()) - 1 - roundWidth);
  for (long long i = first; i <= last; ++i) {
    const int left = static_cast<int>(roundWidth + i);
    const TRect dest = Rect(left, 0, left + 2, Height());
    if (partlyOutside) {
      const TBrush saved = buffer.Brush;
      buffer.Brush = white;
      buffer.FillRect(dest);
      buffer.Brush = saved;
    }
    buffer.CopyRect(dest, scratch, source);
  }
}

void TZindleButton::ComputeTextLeft(int textWidth) {
  switch (FAlignment) {
    case taLeftJustify:
      FTextLeft = FTextDistance;
      break;
    case taRightJustify:
      FTextLeft = Saturate(static_cast<long long>(Width()) - textWidth - FTextDistance);
      break;
    case taCenter:
      FTextLeft = Saturate(static_cast<long long>(Round(Width() / 2.0)) - textWidth / 2);
      break;
  }
}
