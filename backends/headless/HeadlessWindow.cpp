#include "HeadlessWindow.h"

#include <cstring>

#include "DisplayScale.h"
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
  const int f = record_->ScaleFactor;
  record_->Bounds =
      Bounds(screenRect.Left, screenRect.Top, screenRect.Width() * f, screenRect.Height() * f);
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
  const int f = record_->ScaleFactor;
  TBitmap& screen = record_->Screen;
  if (screen.Width() != backBuffer.Width() * f || screen.Height() != backBuffer.Height() * f)
    screen.SetSize(backBuffer.Width() * f, backBuffer.Height() * f);
  const TRect copy = IntersectRect(area, backBuffer.BoundsRect());
  ++record_->PresentCount;
  record_->Presented.push_back(area);
  if (copy.IsEmpty()) return;
  const bool rows = backBuffer.PixelFormat() == pf24bit && screen.PixelFormat() == pf24bit;
  for (int y = copy.Top; y < copy.Bottom; ++y) {
    if (rows) {
      std::uint8_t* out = screen.ScanLine(y * f) + static_cast<std::size_t>(copy.Left) * f * 3;
      ScaleRow(out, backBuffer.ScanLine(y) + static_cast<std::size_t>(copy.Left) * 3, copy.Width(),
               3, f);
      for (int k = 1; k < f; ++k)
        std::memcpy(screen.ScanLine(y * f + k) + static_cast<std::size_t>(copy.Left) * f * 3, out,
                    static_cast<std::size_t>(copy.Width()) * f * 3);
      continue;
    }
    for (int x = copy.Left; x < copy.Right; ++x)
      for (int dy = 0; dy < f; ++dy)
        for (int dx = 0; dx < f; ++dx)
          screen.SetPixel(x * f + dx, y * f + dy, backBuffer.Pixel(x, y));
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
