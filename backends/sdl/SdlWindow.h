#pragma once
// One top-level window on SDL: created hidden and black, shown as the toolkit asks, and painted
// by copying parts of the form's back buffer onto SDL's window surface. On an X desktop set to a
// larger scale (Xft.dpi) each pixel of the form shows as a ScaleFactor() square.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Backend.h"
#include "Bitmap.h"
#include "SdlHandles.h"
#include "X11IndexedPresenter.h"

class TSdlSession;

class TSdlWindow : public TNativeWindow {
 public:
  TSdlWindow(std::shared_ptr<TSdlSession> session, const TWindowParams& params);
  ~TSdlWindow() override;
  TSdlWindow(const TSdlWindow&) = delete;
  TSdlWindow& operator=(const TSdlWindow&) = delete;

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

  Uint32 Id() const { return id_; }
  SDL_Window* Handle() const { return window_.get(); }
  // (0, 0, width, height) in screen pixels: without a frame the whole window is client area.
  // The size the toolkit last gave, even before the window first shows.
  TRect ClientRect() const;
  void SetTitle(const std::string& title);
  void SetIcon(SDL_Surface* icon);
  void Minimize();
  // Hands the last tree to screen readers again, at the window's present position.
  void PublishAccessibleTree();

 private:
  [[noreturn]] void FailDisplay(const std::string& reason);
  void Fill(TColor color);
  // Brings `area` of the back buffer into scaled_, each pixel a scale_ square.
  void UpdateScaled(const TBitmap& backBuffer, const TRect& area);
  // The area of the back buffer onto the screen.
  void Blit(const TBitmap& backBuffer, const TRect& area);
  // Moves and sizes the window where the toolkit last asked, changing only what differs:
  // each change waits for the X server to answer.
  void ApplyBounds();
  // Before SDL shows the window: the bounds asked for while it was hidden go first.
  void BeforeShowing();

  std::shared_ptr<TSdlSession> session_;
  SdlWindowPtr window_;
  Uint32 id_ = 0;
  int scale_ = 1;
  // The back buffer as large as the screen shows it, while scale_ is above 1.
  TBitmap scaled_;
  // Where the toolkit wants the window on the screen, in screen pixels. Until the window first
  // shows, only the last wish is carried out, at showing: a form placed twice on its way up costs
  // one move.
  TRect bounds_;
  bool boundsPending_ = false;
  bool everShown_ = false;
  // Only on an 8-bit X screen, where SDL has no window surface; goes before the window.
  std::unique_ptr<TX11IndexedPresenter> indexed_;
  std::optional<TAccessibleTree> accessibleTree_;
};
