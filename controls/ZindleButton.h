#pragma once
// A push button without a window of its own, drawn from a skin strip: one image of an image
// list holding four bands stacked top to bottom, one per visual state. A paint composes the
// face of the current state (TButtonFace) unless the face it holds is already that one, then
// copies it onto its parent with SkinKeyColor as see-through.
//
// It repaints itself synchronously from its setters and mouse handlers (no deferred repaint),
// and it keeps its own Enabled flag: the base control's enabled state stays True so that every
// press and release still reaches the button, which blocks the click through its state.

#include <cstdint>
#include <string>

#include "Bitmap.h"
#include "ButtonFace.h"
#include "ButtonFaceKey.h"
#include "GraphicControl.h"
#include "Types.h"

class TImageList;

class TZindleButton : public TGraphicControl {
 public:
  explicit TZindleButton(TComponent* AOwner);
  ~TZindleButton() override;
  std::string ClassName() const override { return "TZindleButton"; }

  // Not owned. Setting a list repaints at once; setting none does not.
  TImageList* ImageList() const { return FImageList; }
  void SetImageList(TImageList* value);
  // With a list set, values beyond its last image become the last image (no lower bound);
  // without one the value is stored unchecked.
  std::int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(std::int32_t value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  // The button's own flag behind the published property Enabled; the base control's enabled
  // state stays True. ReadButtonEnabled is the property's read: it also brings the visual state
  // in line with the flag (vsNormal or vsDisabled), without a repaint. ButtonEnabled only reads.
  bool ButtonEnabled() const { return FButtonEnabled; }
  bool ReadButtonEnabled();
  void SetButtonEnabled(bool value);
  // Takes effect at the next repaint that something else causes.
  TColor DisabledFontColor() const { return FDisabledFontColor; }
  void SetDisabledFontColor(TColor value);
  // Takes effect at the next repaint that something else causes.
  std::int32_t RoundWidth() const { return FRoundWidth; }
  void SetRoundWidth(std::int32_t value);
  std::int32_t TextDistance() const { return FTextDistance; }
  void SetTextDistance(std::int32_t value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

  // Inspection without side effects: the state, the caption's x from the last paint, the
  // composed image, and what a paint now would compose it from (with a list set).
  TButtonVisualState State() const { return FState; }
  std::int32_t TextLeft() const { return FFace.TextLeft(); }
  const TBitmap& Buffer() const { return FFace.Image(); }
  TButtonFaceSpec FaceSpec() const;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::PushButton; }
  std::string AccessibleName() const override { return FCaption; }
  // Presses always reach the button; its own flag decides whether they click.
  bool AccessibleEnabled() const override { return FButtonEnabled; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Composes the current look and copies it onto the parent's surface; nothing without a list.
  void Paint() override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  // An enabled button enters `state` and shows it at once; a disabled one stays disabled.
  void EnterState(TButtonVisualState state);
  // Copies the composed face onto the parent, its SkinKeyColor pixels see-through.
  void ShowFace();

  TButtonVisualState FState = vsNormal;
  TImageList* FImageList = nullptr;
  std::int32_t FImageIndex = 0;
  std::string FCaption;
  bool FButtonEnabled = true;
  TColor FDisabledFontColor = clSilver;
  std::int32_t FRoundWidth = 15;
  std::int32_t FTextDistance = 5;
  TAlignment FAlignment = taCenter;
  TButtonFace FFace;
  TButtonFaceKey FFaceKey;  // what FFace shows
};
