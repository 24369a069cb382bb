#pragma once
// A native window without a display: it records what the toolkit asks of it in its
// HeadlessWindowRecord, and Present copies the back buffer into the record's Screen.

#include "Backend.h"
#include "HeadlessJournal.h"

class HeadlessBackend;

class HeadlessWindow : public NativeWindow {
 public:
  HeadlessWindow(HeadlessBackend* backend, HeadlessWindowRecord* record);
  ~HeadlessWindow() override;
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  void SetBounds(const TRect& screenRect) override;
  void Show(TWindowState state) override;
  void Hide() override;
  void Present(const TBitmap& backBuffer, const TRect& area) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void SetCursor(TCursor cursor) override;
  void SetPalette(const std::vector<TColor>& palette) override;

  HeadlessWindowRecord& Record() const { return *record_; }
  // On the screen: shown and not minimised (the application's minimise hides it too).
  bool OnScreen() const;

 private:
  friend class HeadlessBackend;

  HeadlessBackend* backend_;  // nullptr once the backend is gone
  HeadlessWindowRecord* record_;
};
