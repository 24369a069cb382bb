#pragma once
// A native window without a display: it records what the toolkit asks of it in its
// THeadlessWindowRecord, and Present copies the back buffer into the record's Screen,
// each pixel as a ScaleFactor() square.

#include "Backend.h"
#include "HeadlessJournal.h"

class THeadlessBackend;

class THeadlessWindow : public TNativeWindow {
 public:
  THeadlessWindow(THeadlessBackend* backend, THeadlessWindowRecord* record);
  ~THeadlessWindow() override;
  THeadlessWindow(const THeadlessWindow&) = delete;
  THeadlessWindow& operator=(const THeadlessWindow&) = delete;

  void SetBounds(const TRect& screenRect) override;
  void Show(TWindowState state) override;
  void Hide() override;
  void Present(const TBitmap& backBuffer, const TRect& area) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void SetCursor(TCursor cursor) override;
  void SetPalette(const std::vector<TColor>& palette) override;
  void SetAccessibleTree(const TAccessibleTree& tree) override;
  int ScaleFactor() const override { return record_->ScaleFactor; }

  THeadlessWindowRecord& Record() const { return *record_; }
  // On the screen: shown and not minimised (the application's minimise hides it too).
  bool OnScreen() const;

 private:
  friend class THeadlessBackend;

  THeadlessBackend* backend_;  // nullptr once the backend is gone
  THeadlessWindowRecord* record_;
};
