#include "HeadlessWindow.h"

#include <cstring>

#include "HeadlessBackend.h"

THeadlessWindow::THeadlessWindow(THeadlessBackend* backend, THeadlessWindowRecord* record)
    : backend_(backend), record_(record) {}

THeadlessWindow::~THeadlessWindow() {
  record_->Alive = false;
  record_->Shown = false;
  if (record_->HasCapture) ReleaseCapture();
  if (backend_ != nullptr) backend_->WindowDestroyed(this);
}

void THeadlessWindow::SetBounds(const TRect& screenRect) {
  record_->Bounds = screenRect;
}

void THeadlessWindow::Show(TWindowState state) {
  record_->Shown = true;
  record_->State = state;
  if (backend_ != nullptr) backend_->WindowShown(this);
}

void THeadlessWindow::Hide() {
  record_->Shown = false;
}

void THeadlessWindow::Present(const TBitmap& backBuffer, const TRect& area) {
  TBitmap& screen = record_->Screen;
  if (screen.Width() != backBuffer.Width() || screen.Height() != backBuffer.Height())
    screen.SetSize(backBuffer.Width(), backBuffer.Height());
  const TRect copy = IntersectRect(area, backBuffer.BoundsRect());
  ++record_->PresentCount;
  record_->Presented.push_back(area);
  if (copy.IsEmpty()) return;
  const bool rows = backBuffer.PixelFormat() == pf24bit && screen.PixelFormat() == pf24bit;
  for (int y = copy.Top; y < copy.Bottom; ++y) {
    if (rows) {
      std::memcpy(screen.ScanLine(y) + static_cast<std::size_t>(copy.Left) * 3,
                  backBuffer.ScanLine(y) + static_cast<std::size_t>(copy.Left) * 3,
                  static_cast<std::size_t>(copy.Width()) * 3);
      continue;
    }
    for (int x = copy.Left; x < copy.Right; ++x) screen.SetPixel(x, y, backBuffer.Pixel(x, y));
  }
}

void THeadlessWindow::SetCapture() {
  record_->CaptureCalls.emplace_back("set");
  if (backend_ != nullptr) backend_->CaptureTakenBy(this);
  record_->HasCapture = true;
}

void THeadlessWindow::ReleaseCapture() {
  record_->CaptureCalls.emplace_back("release");
  record_->HasCapture = false;
}

void THeadlessWindow::SetCursor(TCursor cursor) {
  record_->Cursors.push_back(cursor);
}

void THeadlessWindow::SetPalette(const std::vector<TColor>& palette) {
  record_->Palettes.push_back(palette);
}

void THeadlessWindow::SetAccessibleTree(const TAccessibleTree& tree) {
  record_->AccessibleTrees.push_back(tree);
}

bool THeadlessWindow::OnScreen() const {
  const bool minimised = backend_ != nullptr && backend_->Journal()->Minimized;
  return record_->Shown && record_->State != wsMinimized && !minimised;
}
