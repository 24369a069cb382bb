#include "WinControl.h"

#include <algorithm>

#include "Exceptions.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  DestroyControls();
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw Exception("Listenindex \374berschreitet das Maximum (" + std::to_string(index) + ")");
  return controls_[static_cast<std::size_t>(index)];
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(point))
      return c;
  }
  return nullptr;
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if ((ComponentState() & csDestroying) != 0 || !Visible() || Parent() == nullptr) return;
  Parent()->InvalidateRect(rect.Offset(Left(), Top()));
}

void TWinControl::Invalidate() {
  InvalidateRect(ClientRect());
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : std::vector<TControl*>(controls_)) c->ParentFontChanged(Font());
}

void TWinControl::InsertControl(TControl* control) {
  if (control->parent_ == this) return;
  if (control->parent_ != nullptr) control->parent_->RemoveControl(control);
  controls_.push_back(control);
  control->parent_ = this;
  if (control->Visible()) InvalidateRect(control->BoundsRect());
}

void TWinControl::RemoveControl(TControl* control) {
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  // A control that leaves its form cannot keep the form's mouse.
  control->SetMouseCapture(false);
  if (control->Visible()) InvalidateRect(control->BoundsRect());
  controls_.erase(std::find(controls_.begin(), controls_.end(), control));
  control->parent_ = nullptr;
}

void TWinControl::DestroyControls() {
  while (!controls_.empty()) {
    TControl* last = controls_.back();
    if ((last->ComponentState() & csDestroying) != 0)
      RemoveControl(last);
    else
      delete last;
  }
}
