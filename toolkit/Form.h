#pragma once
// A top-level window: its settings, a 24-bit back buffer of the client size, the paint cycle,
// the mouse dispatch to its children, the cursor, closing, and the registry of handler methods
// that a stored layout binds events to by name.
//
// Geometry: forms draw no frame of their own, so Left/Top/Width/Height are the client area's
// rectangle on the screen and ClientWidth/ClientHeight equal Width/Height. A backend that
// frames a window (BorderStyle other than bsNone) puts the frame around that rectangle.
//
// Painting: Invalidate/InvalidateRect add to one invalid rectangle (the union of all). The
// application's loop, when no event is waiting, lets a showing form with an invalid rectangle
// run its paint cycle: fill that rectangle with Color, paint each visible child in z-order
// clipped to its rectangle and the region, then present the region once. Drawing a control
// does outside the cycle (a control painting itself from a handler) is presented at once,
// operation by operation, through the control's canvas.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Backend.h"
#include "Bitmap.h"
#include "Event.h"
#include "Watched.h"
#include "WinControl.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
 public:
  // Registers with the application object, which must exist before the form is shown.
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  std::string ClassName() const override { return "TForm"; }

  // --- Settings a stored layout applies ---
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  // Takes effect when the native window is created.
  void SetBorderStyle(TFormBorderStyle value) { borderStyle_ = value; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  const std::string& Caption() const { return caption_; }
  // Takes effect when the native window is created.
  void SetCaption(const std::string& value) { caption_ = value; }
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int value) { SetWidth(value); }
  void SetClientHeight(int value) { SetHeight(value); }
  TWindowState WindowState() const { return windowState_; }
  // wsMaximized covers the screen while the form shows; wsNormal brings the earlier bounds
  // back.
  void SetWindowState(TWindowState value);
  // Stored design-time settings. Nothing is scaled: they are kept, not acted on.
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value) { scaled_ = value; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool value) { oldCreateOrder_ = value; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value) { textHeight_ = value; }

  TNotifyEvent OnCreate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;

  // --- Building ---
  // Reads the layout stored under the form's class name among the application's resources
  // (see TLayoutReader); throws "Ressource <class> nicht gefunden" when there is none. A plain
  // TForm has no layout and reads nothing; a class built in code may override this.
  virtual void LoadLayout();
  // LoadLayout, then OnCreate. A fault in OnCreate goes to Application->HandleException and
  // building goes on; a fault in LoadLayout propagates.
  void Build();

  // Handlers a layout can bind by name: click handlers (sender) for OnClick and its kind, mouse
  // handlers (sender, button, shift, x, y) for OnMouseDown and OnMouseUp. Names compare
  // without regard to ASCII case; registering a name again replaces its method, whatever kind
  // it was.
  void RegisterMethod(const std::string& name, TNotifyEvent method);
  void RegisterMethod(const std::string& name, TMouseEvent method);
  // nullptr when no method of that kind has that name.
  const TNotifyEvent* FindMethod(std::string_view name) const;
  const TMouseEvent* FindMouseMethod(std::string_view name) const;
  // Whether a method of any kind has that name.
  bool HasMethod(std::string_view name) const;

  // --- Showing and closing ---
  // Show()/Hide()/SetVisible: the first showing creates the native window if needed and, for
  // poScreenCenter, centres the form on the screen once: X = (screen width - Width) div 2,
  // likewise Y, a negative value becoming 0.
  void SetVisible(bool value) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Visible, shown by the native window and not minimised: only then is anything presented.
  bool Showing() const;
  // Asks OnCloseQuery, then OnClose (action caHide unless it changes it). The main form ends
  // the program instead (Application->Terminate) and stays on the screen; others hide,
  // minimise or are freed after the current event, as the action says.
  void Close();
  bool CloseQuery();
  // Frees the form once the current event has been handled.
  void Release();

  // The native window; created hidden by HandleNeeded (the application does so for the main
  // form) or at the first showing. nullptr until then.
  TNativeWindow* Window() const { return window_.get(); }
  void HandleNeeded();
  // Hides the native window but leaves Visible alone; the application does so for each showing
  // form when it minimises, and Show brings the window back.
  void HideNativeWindow();
  // Lets the native window go (the form stays and creates a new one when shown again).
  void DestroyHandle();

  // --- Painting ---
  TBitmap& BackBuffer() { return backBuffer_; }
  const TBitmap& BackBuffer() const { return backBuffer_; }
  void InvalidateRect(const TRect& rect) override;
  void Invalidate() override;
  TRect InvalidRegion() const { return invalid_; }
  bool NeedsPaint() const { return !invalid_.IsEmpty(); }
  // The paint cycle over the invalid region, which it empties first (a fault while painting
  // does not make the form paint forever). What was drawn is presented even after a fault.
  void PaintInvalid();
  bool InPaintCycle() const { return inPaint_; }
  // The region the running paint cycle paints (client coordinates); empty outside the cycle.
  TRect PaintRegion() const { return inPaint_ ? paintRegion_ : TRect{}; }
  // Puts `area` of the back buffer on the screen now, unless a paint cycle is running (it
  // presents its region when it ends) or the form is not showing.
  void PresentArea(const TRect& area);

  // --- Mouse ---
  // MouseMove, MouseDown, MouseUp and CancelMode of this form's window. A press or release
  // goes to the capture holder, else to ControlAtPos(point, false), else to the form itself,
  // with the point made relative to the receiver. Moves also set the cursor (see RefreshCursor).
  void DispatchMouse(const TEvent& event);
  // Cancels the mouse mode: the capture holder after a left press gets a left release at
  // (-1, -1) and loses the capture.
  void CancelMode();
  TControl* CaptureControl() const { return capture_.Get(); }
  // Moves the mouse capture; the native window holds it while any control of the form does.
  void SetCaptureControl(TControl* control);
  // The cursor over `point`: that of the topmost visible, enabled child there unless it is
  // crDefault, else the form's own. While a control holds the capture the cursor stays.
  TCursor CursorAt(TPoint point) const;
  // Sets the cursor for the last pointer position the form saw; the native window hears of it
  // only when it changes.
  void RefreshCursor();

  // --- Assistive technology ---
  // The visible controls that are more than decoration, in reading order: lines from top to
  // bottom (a control whose top lies above the bottom of the line so far joins it), each line
  // from left to right.
  std::vector<TControl*> AccessibleControls() const;
  TAccessibleTree AccessibleTree() const;
  // Gives the native window the tree when it differs from the one it was given last; the
  // application does so at every idle step, after whatever changed it.
  void PublishAccessibleTree();
  // Presses control `index` of AccessibleControls() (see TControl::PerformDefaultAction). An
  // index that no longer names a control that can be pressed does nothing.
  void PerformAccessibleAction(int index);

  // --- Palette ---
  // Colours an 8-bit display realises for this window (empty: none). Passed on at once when
  // the window exists, and again whenever it is activated.
  void SetPalette(std::vector<TColor> palette);
  const std::vector<TColor>& Palette() const { return palette_; }
  void RealizePalette();

 private:
  void DoCreate();
  void ShowWindowNow();
  void ApplyWindowState();
  void PlaceOnScreen();
  void FinishPaint(const TRect& region);
  void PaintChildren(const TRect& region);
  TControl* MouseTarget(TPoint point);
  void UpdateCursor(TPoint point);

  TColor color_ = clBtnFace;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  std::string caption_;
  TWindowState windowState_ = wsNormal;
  bool scaled_ = true;
  bool oldCreateOrder_ = false;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;

  using TMethod = std::variant<TNotifyEvent, TMouseEvent>;
  void AddMethod(const std::string& name, TMethod method);
  const TMethod* Method(std::string_view name) const;

  std::vector<std::pair<std::string, TMethod>> methods_;

  std::unique_ptr<TNativeWindow> window_;
  bool nativeShown_ = false;
  bool placed_ = false;
  bool hasNormalBounds_ = false;
  TRect normalBounds_;

  TBitmap backBuffer_;
  TRect invalid_;
  bool inPaint_ = false;
  TRect paintRegion_;

  TWatched<TControl> capture_;
  bool pointerKnown_ = false;
  TPoint lastPointer_;
  bool cursorKnown_ = false;
  TCursor shownCursor_ = crDefault;

  std::vector<TColor> palette_;

  bool accessiblePublished_ = false;
  TAccessibleTree publishedTree_;
};
