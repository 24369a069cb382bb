#include "ZindleButton.h"

#include "Canvas.h"
#include "ImageList.h"
#include "Watched.h"

// The button's own values start as their fields say (ZindleButton.h); only the size, which the
// control holds, is set here.
TZindleButton::TZindleButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetWidth(30);
  SetHeight(30);
}

TZindleButton::~TZindleButton() = default;

void TZindleButton::SetImageList(TImageList* value) {
  // The list may belong to another owner and be freed first; its free notification is what
  // tells us to let go of it, so follow the list we point at.
  if (FImageList != nullptr && FImageList != value) FImageList->RemoveFreeNotification(this);
  FImageList = value;
  FFaceKey.Forget();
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

bool TZindleButton::ReadButtonEnabled() {
  FState = FButtonEnabled ? vsNormal : vsDisabled;
  return FButtonEnabled;
}

void TZindleButton::SetButtonEnabled(bool value) {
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
  EnterState(vsPressed);
}

void TZindleButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!self) return;  // OnMouseUp freed the button
  // A release that finds the state normal (the pointer left while the button was held) stays
  // normal; any other ends over the button and shows it hot.
  EnterState(FState == vsNormal ? vsNormal : vsHot);
}

void TZindleButton::Click() {
  if (FState != vsDisabled) TGraphicControl::Click();
}

void TZindleButton::MouseEnter() {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseEnter();
  if (!self || (ComponentState() & csLoading) != 0) return;
  EnterState(vsHot);
}

void TZindleButton::MouseLeave() {
  const TWatched<TZindleButton> self(this);
  TGraphicControl::MouseLeave();
  if (!self) return;
  EnterState(vsNormal);
}

void TZindleButton::EnterState(TButtonVisualState state) {
  if (FButtonEnabled) {
    FState = state;
    Paint();
  } else {
    FState = vsDisabled;
  }
}

void TZindleButton::Paint() {
  TGraphicControl::Paint();
  if (FImageList == nullptr) return;
  if (!FButtonEnabled) FState = vsDisabled;
  SetHeight(BandHeight(FImageList->Height()));
  const TButtonFaceSpec spec = FaceSpec();
  if (!FFaceKey.Matches(spec)) {
    // Forgotten first: a composition that throws leaves a face that matches nothing.
    FFaceKey.Forget();
    FFace.Compose(spec);
    FFaceKey.Record(spec);
  }
  ShowFace();
}

TButtonFaceSpec TZindleButton::FaceSpec() const {
  TButtonFaceSpec spec;
  spec.Strip = FImageList;
  spec.ImageIndex = FImageIndex;
  spec.Band = FState;
  spec.Width = Width();
  spec.Height = Height();
  spec.Caption = FCaption;
  spec.Font = Font();
  if (!FButtonEnabled) spec.Font.Color = FDisabledFontColor;
  spec.RoundWidth = FRoundWidth;
  spec.TextDistance = FTextDistance;
  spec.Alignment = FAlignment;
  return spec;
}

void TZindleButton::ShowFace() {
  TCanvas& surface = Canvas();
  surface.Brush.Style = bsClear;
  surface.DrawMasked(0, 0, FFace.Image(), FFace.KeyMask());
}
