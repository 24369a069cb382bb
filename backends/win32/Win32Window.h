#pragma once
// One window of the program: a popup owned by the taskbar window, so it has no taskbar entry of
// its own. Borderless, its window rectangle is its client area. Its pixels are the form's back
// buffer, copied into a DIB section on Present (each pixel a ScaleFactor() square on a display set
// to a larger scale) and blitted from there; the same copy repaints
// the window at once whenever Windows asks, before the toolkit hears of the exposure. On a
// display of 256 colours the window realises the toolkit's palette (the quantised picture's
// colours with the reserved ones) in the foreground and shows its pixels as that palette's
// entries (TIndexedDib), so the picture keeps its colours exactly.

#include <memory>
#include <vector>

#include "Backend.h"
#include "DibSection.h"
#include "GdiHandles.h"
#include "IndexedDib.h"
#include "IndexedPalette.h"
#include "Win32Accessible.h"
#include "Win32Api.h"
#include "Win32WindowProcedure.h"

class TWin32Session;

class TWin32Window : public TNativeWindow {
 public:
  // Created hidden, showing each pixel of the form as a scaleFactor x scaleFactor square. Throws
  // Exception when Windows refuses the window.
  TWin32Window(std::shared_ptr<TWin32Session> session, const TWindowParams& params,
               int scaleFactor = 1);
  ~TWin32Window() override;
  TWin32Window(const TWin32Window&) = delete;
  TWin32Window& operator=(const TWin32Window&) = delete;

  void SetBounds(const TRect& screenRect) override;
  void Show(TWindowState state) override;
  void Hide() override;
  void Present(const TBitmap& backBuffer, const TRect& area) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void SetCursor(TCursor cursor) override;
  void SetPalette(const std::vector<TColor>& palette) override;
  void SetAccessibleTree(const TAccessibleTree& tree) override;
  int ScaleFactor() const override { return scale_; }

  HWND Handle() const { return handle_; }
  bool Visible() const { return handle_ != nullptr && IsWindowVisible(handle_) != FALSE; }

 private:
  friend class TWin32WindowProcedure<TWin32Window>;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  // Puts `area` of what the window shows into `dc`: through the palette's indices on a palette
  // display, else the presented pixels themselves.
  void DrawShown(HDC dc, const TRect& area) const;
  // Selects and realises the palette in `dc`; true when the system palette changed.
  bool RealizeIn(HDC dc) const;
  void ApplyCursor() const;
  bool PointerInside() const;
  // WM_GETOBJECT: the client area's object for OBJID_CLIENT, Windows' own answer otherwise.
  LRESULT AnswerObjectRequest(WPARAM wParam, LPARAM lParam);
  // After a move over the window: makes sure that the pointer's leaving sends the window a
  // message, which wakes the loop so that its idle step finds the pointer gone.
  void WatchLeave();
  // A tick of the leave timer: stops it once the pointer is no longer over the window.
  void LeaveTimerTick();

  std::shared_ptr<TWin32Session> session_;
  HWND handle_ = nullptr;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  TColor color_;
  int scale_ = 1;
  TCursor cursor_ = crDefault;
  bool watchingLeave_ = false;  // WM_MOUSELEAVE or the leave timer will tell of the leaving
  bool leaveTimer_ = false;
  // What the screen shows, once something was presented, in screen pixels (scale_ times the
  // form's size).
  std::unique_ptr<TDibSection> pixels_;
  GdiObjectPtr<HPALETTE> palette_;
  std::vector<TColor> paletteColors_;  // the colours palette_ was made from
  // On a palette display: palette_'s entries, and pixels_ as indices into them.
  std::unique_ptr<TIndexedPalette> indexed_;
  std::unique_ptr<TIndexedDib> indices_;
  TAccessibleTree accessibleTree_;
  // Made at a client's first request; one reference held until the window goes.
  TWin32Accessible* accessible_ = nullptr;
};
