#pragma once
// A control: a component with a rectangle on its parent, visibility, its own enabled state, a
// cursor, a font and the mouse entry points that the form's dispatch drives.
//
// The form calls the Perform* operations; they hold the platform's part of each mouse event
// (capture, arming a click, calling Click before the release) and then the virtual operations
// that derived controls override. Every Perform* survives a handler that frees the control:
// it stops touching the control the moment it is gone.

#include <string>

#include "Accessible.h"
#include "Component.h"
#include "Font.h"
#include "Object.h"
#include "Types.h"

class TForm;
class TWinControl;

enum TControlStyleFlag : unsigned {
  csCaptureMouse = 1u << 0,  // a left press captures the mouse until the left release
  csClickEvents = 1u << 1,   // a left press arms a click that the left release completes
  csDoubleClicks = 1u << 2,  // a double click arrives as one (else as a plain second press)
  csOpaque = 1u << 3,        // the control covers its whole rectangle when it paints
};
using TControlStyle = unsigned;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  // Releases the mouse capture, leaves the parent (which repaints the area later), then the
  // component teardown.
  ~TControl() override;
  std::string ClassName() const override { return "TControl"; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  // In the parent's client coordinates. A change marks the old and the new area of a visible
  // control for the parent's next paint cycle; setting the same bounds does nothing.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& rect) {
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
  }
  TRect ClientRect() const { return {0, 0, width_, height_}; }

  TWinControl* Parent() const { return parent_; }
  // Appends the control to the new parent's children, on top of the z-order. A control that
  // follows its parent's font takes the new parent's font.
  virtual void SetParent(TWinControl* AParent);
  // The form whose back buffer the control draws on: itself for a form, else the nearest
  // ancestor that is a form; nullptr when the control is on no form.
  TForm* ParentForm() const;
  // The control's top-left corner in the client coordinates of ParentForm().
  TPoint OriginInForm() const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // The control's own enabled state, which alone decides whether presses and releases reach
  // it. Not virtual: mouse routing asks this one, whatever Enabled property a derived control
  // publishes under a name of its own.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  // crDefault: the form's cursor shows over the control.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);

  const TFont& Font() const { return font_; }
  // Copies `font`; from then on the control no longer follows its parent's font. Marks the
  // control's area for the next paint cycle.
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  // True copies the parent's font now and follows its later changes.
  void SetParentFont(bool value);

  TControlStyle ControlStyle() const { return style_; }
  void SetControlStyle(TControlStyle style) { style_ = style; }

  // Event slots; each runs with the control as sender.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // The parent changed its size; an aligned control follows it. The base does nothing.
  virtual void ParentResized() {}

  // Marks the control's area of its form for the next paint cycle (nothing while hidden).
  virtual void Invalidate();

  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  // Entry points of the form's mouse dispatch; X and Y relative to the control.
  // A left press captures (csCaptureMouse) and arms a click (csClickEvents) before MouseDown;
  // the second press of a double click captures but arms nothing, calls DblClick and reaches
  // MouseDown with ssDouble. Right and middle presses neither capture nor arm.
  void PerformMouseDown(TMouseButton button, TShiftState shift, bool doubleClick, int X, int Y);
  // A left release releases the capture and, if a click was armed, disarms it and calls Click
  // when 0 <= X < Width and 0 <= Y < Height; MouseUp comes last.
  void PerformMouseUp(TMouseButton button, TShiftState shift, int X, int Y);
  void PerformMouseMove(TShiftState shift, int X, int Y);
  // The system took the mouse away: a control holding the capture after a left press loses it
  // and receives a left release at (-1, -1), which clicks nothing.
  void PerformCancelMode();
  // CM_MOUSEENTER / CM_MOUSELEAVE, sent by the application's idle step.
  void PerformMouseEnter() { MouseEnter(); }
  void PerformMouseLeave() { MouseLeave(); }

  // What assistive technology is told about the control. The base is decoration: Ignored,
  // nameless. A control with a role other than Ignored and StaticText can be pressed.
  virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::Ignored; }
  virtual std::string AccessibleName() const { return {}; }
  // Whether a press would be taken; a control with an enabled flag of its own answers by it.
  virtual bool AccessibleEnabled() const { return Enabled(); }
  bool HasDefaultAction() const;
  // Assistive technology pressed the control: a left press and release at its centre, taking
  // the road of the mouse (capture, MouseDown, Click, MouseUp), so the same handlers run in
  // the same order and a button shows its pressed look while its click runs. A control the
  // pointer is not over is then told that the mouse left, as the pointer never came.
  void PerformDefaultAction();

  // Called by the form's paint cycle for a visible control whose rectangle meets the region
  // being painted (`region`: that part, in form coordinates). The base paints nothing.
  virtual void PaintControl(const TRect& region);

 protected:
  virtual void MouseDown(TMouseButton button, TShiftState shift, int X, int Y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int X, int Y);
  virtual void MouseMove(TShiftState shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();
  // The base passes the notice to the parent (TWinControl::ControlMouseEnter / Leave).
  virtual void MouseEnter();
  virtual void MouseLeave();
  // The font changed, by SetFont or from the parent. The base marks the area for repainting.
  virtual void FontChanged();

 private:
  friend class TWinControl;

  void ParentFontChanged(const TFont& parentFont);
  void InvalidateArea(const TRect& rect) const;

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentFont_ = true;
  bool clickArmed_ = false;
  bool leftDown_ = false;
  TCursor cursor_ = crDefault;
  TFont font_;
  TControlStyle style_ = csCaptureMouse | csClickEvents | csDoubleClicks;
};
