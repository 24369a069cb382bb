#include "Control.h"

#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "Watched.h"
#include "WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  SetMouseCapture(false);
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  if (visible_) InvalidateArea(BoundsRect());
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  if (visible_) InvalidateArea(BoundsRect());
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (AParent == this)
    throw Exception("Ein Steuerelement kann nicht sein eigenes \374bergeordnetes Element sein");
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (AParent == nullptr) return;
  AParent->InsertControl(this);
  if (parentFont_) ParentFontChanged(AParent->Font());
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (auto* form = dynamic_cast<TForm*>(const_cast<TControl*>(c))) return form;
  }
  return nullptr;
}

TPoint TControl::OriginInForm() const {
  TPoint origin;
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (dynamic_cast<const TForm*>(c) != nullptr) break;
    origin.X += c->left_;
    origin.Y += c->top_;
  }
  return origin;
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  // Both ways the parent has to paint the area again: to show the control or what it hid.
  InvalidateArea(BoundsRect());
  visible_ = value;
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Invalidate();
}

void TControl::SetCursor(TCursor value) {
  if (value == cursor_) return;
  cursor_ = value;
  if (TForm* form = ParentForm()) form->RefreshCursor();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  parentFont_ = false;
  FontChanged();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value && parent_ != nullptr) ParentFontChanged(parent_->Font());
}

void TControl::ParentFontChanged(const TFont& parentFont) {
  if (!parentFont_) return;
  font_ = parentFont;
  FontChanged();
}

void TControl::FontChanged() {
  Invalidate();
}

void TControl::Invalidate() {
  if (visible_) InvalidateArea(BoundsRect());
}

void TControl::InvalidateArea(const TRect& rect) const {
  if (parent_ != nullptr) parent_->InvalidateRect(rect);
}

bool TControl::MouseCapture() const {
  const TForm* form = ParentForm();
  return form != nullptr && form->CaptureControl() == this;
}

void TControl::SetMouseCapture(bool value) {
  TForm* form = ParentForm();
  if (form == nullptr) return;
  if (value)
    form->SetCaptureControl(this);
  else if (form->CaptureControl() == this)
    form->SetCaptureControl(nullptr);
}

void TControl::PerformMouseDown(TMouseButton button, TShiftState shift, bool doubleClick, int X,
                                int Y) {
  TWatched<TControl> self(this);
  // Without csDoubleClicks the second press of a double click is an ordinary press.
  const bool asDouble = doubleClick && (style_ & csDoubleClicks) != 0;
  if (button == mbLeft) {
    leftDown_ = true;
    if ((style_ & csCaptureMouse) != 0) SetMouseCapture(true);
    if ((style_ & csClickEvents) != 0) {
      if (asDouble) {
        DblClick();
        if (!self) return;
      } else {
        clickArmed_ = true;
      }
    }
  }
  // ssDouble is the toolkit's to give: whatever came in, only a double-click control sees it.
  const TShiftState plain = shift & ~TShiftState{ssDouble};
  MouseDown(button, asDouble ? (plain | ssDouble) : plain, X, Y);
}

void TControl::PerformMouseUp(TMouseButton button, TShiftState shift, int X, int Y) {
  TWatched<TControl> self(this);
  if (button == mbLeft) {
    leftDown_ = false;
    if ((style_ & csCaptureMouse) != 0) SetMouseCapture(false);
    if (clickArmed_) {
      clickArmed_ = false;
      if (X >= 0 && X < width_ && Y >= 0 && Y < height_) {
        Click();
        if (!self) return;
      }
    }
  }
  MouseUp(button, shift, X, Y);
}

void TControl::PerformMouseMove(TShiftState shift, int X, int Y) {
  MouseMove(shift, X, Y);
}

void TControl::PerformCancelMode() {
  if (!MouseCapture()) {
    leftDown_ = false;
    return;
  }
  SetMouseCapture(false);
  if (leftDown_) PerformMouseUp(mbLeft, 0, -1, -1);
}

bool TControl::HasDefaultAction() const {
  const TAccessibleRole role = AccessibleRole();
  return role != TAccessibleRole::Ignored && role != TAccessibleRole::StaticText;
}

void TControl::PerformDefaultAction() {
  TWatched<TControl> self(this);
  if (TForm* form = ParentForm()) {
    // A press of the real mouse in progress elsewhere ends first, as a modal interruption would.
    if (form->CaptureControl() != nullptr && form->CaptureControl() != this) form->CancelMode();
  }
  if (!self) return;
  const int x = width_ / 2;
  const int y = height_ / 2;
  PerformMouseDown(mbLeft, 0, false, x, y);
  if (!self) return;
  PerformMouseUp(mbLeft, 0, x, y);
  if (!self) return;
  if (Application == nullptr || Application->MouseControl() != this) PerformMouseLeave();
}

void TControl::PaintControl(const TRect& /*region*/) {}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int X, int Y) {
  // Handlers run from a copy: one that frees the control frees the slot it was called from.
  if (const TMouseEvent handler = OnMouseDown) handler(this, button, shift, X, Y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int X, int Y) {
  if (const TMouseEvent handler = OnMouseUp) handler(this, button, shift, X, Y);
}

void TControl::MouseMove(TShiftState shift, int X, int Y) {
  if (const TMouseMoveEvent handler = OnMouseMove) handler(this, shift, X, Y);
}

void TControl::Click() {
  if (const TNotifyEvent handler = OnClick) handler(this);
}

void TControl::DblClick() {
  if (const TNotifyEvent handler = OnDblClick) handler(this);
}

void TControl::MouseEnter() {
  if (parent_ != nullptr) parent_->ControlMouseEnter(this);
}

void TControl::MouseLeave() {
  if (parent_ != nullptr) parent_->ControlMouseLeave(this);
}
