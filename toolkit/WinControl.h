#pragma once
// A control that holds child controls. Children are kept in z-order: insertion order, the
// first at the bottom; later children paint over earlier ones and receive the mouse first.
//
// In this toolkit the form is the one container that has a window, a back buffer, a paint
// cycle and a mouse dispatch; children placed directly on it are what it paints and routes to.

#include <vector>

#include "Control.h"

class TWinControl : public TControl {
 public:
  // Destroys the children that are still on it, whoever owns them.
  ~TWinControl() override;
  std::string ClassName() const override { return "TWinControl"; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // Throws Exception for an index outside 0 .. ControlCount() - 1.
  TControl* Controls(int index) const;

  // The topmost visible child whose whole rectangle holds `point` (client coordinates);
  // children whose own Enabled is False count only with `allowDisabled`. nullptr if none.
  TControl* ControlAtPos(TPoint point, bool allowDisabled) const;

  // Marks `rect` (client coordinates) for the next paint cycle of the form.
  virtual void InvalidateRect(const TRect& rect);
  void Invalidate() override;

  // The mouse-enter and mouse-leave notices that a child passes on. Nothing acts on them.
  virtual void ControlMouseEnter(TControl* /*child*/) {}
  virtual void ControlMouseLeave(TControl* /*child*/) {}

 protected:
  explicit TWinControl(TComponent* AOwner);

  // Children that follow the parent's font take the new one.
  void FontChanged() override;
  void DestroyControls();

 private:
  friend class TControl;

  // Keep the child list and the child's parent in step, and invalidate where a visible child
  // appears or leaves. Inserting puts the control on top, taking it from any other parent
  // first; inserting a child already here, or removing one that is not, does nothing. A
  // removed control gives up the mouse capture.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
};
