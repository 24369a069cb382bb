#include "Win32Window.h"

#include <algorithm>
#include <cstring>

#include "Bitmap.h"
#include "DisplayScale.h"
#include "Exceptions.h"
#include "IndexedDib.h"
#include "Win32InputTranslator.h"
#include "Win32Session.h"

namespace {

RECT ToRect(const TRect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

COLORREF ToColorRef(TColor color) {
  return static_cast<COLORREF>(GetRValue(color) | (GetGValue(color) << 8) |
                               (GetBValue(color) << 16));
}

// Copies `area` of a 24-bit bitmap into the DIB, which is `factor` times its size with the same
// row layout, each pixel a factor x factor square; an 8-bit bitmap goes through its palette.
void CopyPixels(const TBitmap& source, TDibSection& target, const TRect& area, int factor) {
  const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * factor * 3;
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint8_t* out =
        target.ScanLine(y * factor) + static_cast<std::size_t>(area.Left) * factor * 3;
    if (source.PixelFormat() == pf24bit) {
      const std::uint8_t* in = source.ScanLine(y) + static_cast<std::size_t>(area.Left) * 3;
      if (factor == 1) {
        std::memcpy(out, in, rowBytes);
        continue;
      }
      ScaleRow(out, in, area.Width(), 3, factor);
    } else {
      std::uint8_t* at = out;
      for (int x = area.Left; x < area.Right; ++x) {
        const TColor c = source.Pixel(x, y);
        for (int k = 0; k < factor; ++k, at += 3) {
          at[0] = static_cast<std::uint8_t>(GetBValue(c));
          at[1] = static_cast<std::uint8_t>(GetGValue(c));
          at[2] = static_cast<std::uint8_t>(GetRValue(c));
        }
      }
    }
    for (int k = 1; k < factor; ++k)
      std::memcpy(
          target.ScanLine(y * factor + k) + static_cast<std::size_t>(area.Left) * factor * 3, out,
          rowBytes);
  }
}

// Without TrackMouseEvent (Windows 95) a timer looks for the pointer's leaving while the
// pointer is over the window, as programs did before that call existed; it stops once the
// pointer has left, so an idle program with the pointer elsewhere is never woken.
constexpr UINT_PTR kLeaveTimer = 1;
constexpr UINT kLeaveTimerMs = 100;

}  // namespace

TWin32Window::TWin32Window(std::shared_ptr<TWin32Session> session, const TWindowParams& params,
                           int scaleFactor)
    : session_(std::move(session)), color_(params.Color), scale_(std::max(1, scaleFactor)) {
  style_ = WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
           (params.Borderless ? WS_POPUP : static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
  RECT frame{0, 0, params.ClientWidth * scale_, params.ClientHeight * scale_};
  AdjustWindowRectEx(&frame, style_, FALSE, exStyle_);
  // Owned by the taskbar window: no taskbar entry of its own, and it goes with the program
  // when the program is minimised.
  const HWND owner = session_->AppWindow().Handle();
  CreateWindowExA(exStyle_, session_->WindowClass().Name(), params.Caption.c_str(), style_, 0, 0,
                  frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                  session_->Instance(), this);
  if (handle_ == nullptr) throw Exception("Das Fenster l\344sst sich nicht anlegen");
  session_->Add(this);
}

TWin32Window::~TWin32Window() {
  if (GetCapture() == handle_) ::ReleaseCapture();
  // Clients may hold the object longer than the window lives: cut off, it answers errors.
  if (accessible_ != nullptr) {
    accessible_->Disconnect();
    accessible_->Release();
    accessible_ = nullptr;
  }
  // From here on Windows' own handling only: nothing of a window that is going is queued.
  SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
  session_->Forget(this);
  session_->Remove(this);
}

void TWin32Window::SetBounds(const TRect& screenRect) {
  RECT frame = ToRect(Bounds(screenRect.Left, screenRect.Top, screenRect.Width() * scale_,
                             screenRect.Height() * scale_));
  AdjustWindowRectEx(&frame, style_, FALSE, exStyle_);
  SetWindowPos(handle_, nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Window::Show(TWindowState state) {
  if (state == wsMinimized) {
    ShowWindow(handle_, SW_SHOWMINNOACTIVE);
  } else {
    // The toolkit sizes a maximised form to the screen itself, so both states only show and
    // activate the window where its bounds put it. SetWindowPos rather than ShowWindow: the
    // first ShowWindow of a process may be overridden by the start-up show command, which the
    // application has already acted on.
    if (IsIconic(handle_) || IsZoomed(handle_)) ShowWindow(handle_, SW_RESTORE);
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  session_->VisibilityChanged();
}

void TWin32Window::Hide() {
  ShowWindow(handle_, SW_HIDE);
  session_->VisibilityChanged();
}

void TWin32Window::Present(const TBitmap& backBuffer, const TRect& area) {
  const TRect area1x = IntersectRect(area, backBuffer.BoundsRect());
  if (area1x.IsEmpty()) return;
  // From here on, screen pixels.
  const TRect r = ScaleRect(area1x, scale_);
  GdiFlush();
  if (pixels_ == nullptr || pixels_->Width() != backBuffer.Width() * scale_ ||
      pixels_->Height() != backBuffer.Height() * scale_) {
    // A new size: the whole back buffer is what the window shows from now on.
    pixels_ =
        std::make_unique<TDibSection>(backBuffer.Width() * scale_, backBuffer.Height() * scale_);
    CopyPixels(backBuffer, *pixels_, backBuffer.BoundsRect(), scale_);
  } else {
    CopyPixels(backBuffer, *pixels_, area1x, scale_);
  }
  if (indexed_ != nullptr) {
    if (indices_ == nullptr || indices_->Width() != pixels_->Width() ||
        indices_->Height() != pixels_->Height()) {
      indices_ = std::make_unique<TIndexedDib>(pixels_->Width(), pixels_->Height());
      indices_->Update(*pixels_, Rect(0, 0, pixels_->Width(), pixels_->Height()), *indexed_);
    } else {
      indices_->Update(*pixels_, r, *indexed_);
    }
  }
  const TWindowDc dc(handle_);
  if (dc.Get() == nullptr) return;
  RealizeIn(dc.Get());
  DrawShown(dc.Get(), r);
}

void TWin32Window::DrawShown(HDC dc, const TRect& area) const {
  if (indexed_ != nullptr && indices_ != nullptr)
    indices_->Draw(dc, area);
  else if (pixels_ != nullptr)
    BitBlt(dc, area.Left, area.Top, area.Width(), area.Height(), pixels_->Dc(), area.Left, area.Top,
           SRCCOPY);
}

void TWin32Window::SetCapture() {
  ::SetCapture(handle_);
}

void TWin32Window::ReleaseCapture() {
  if (GetCapture() == handle_) ::ReleaseCapture();
}

void TWin32Window::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  // WM_SETCURSOR came before the move that led here; the new shape applies at once.
  if (PointerInside()) ApplyCursor();
}

void TWin32Window::SetPalette(const std::vector<TColor>& palette) {
  if (palette.empty()) {
    palette_.reset();
    paletteColors_.clear();
    indexed_.reset();
    indices_.reset();
    return;
  }
  // Each activation hands the same colours again: the palette is made once and realised anew.
  const bool fresh = !palette_ || palette != paletteColors_;
  if (fresh) {
    // The logical palette holds all 256 entries, the reserved colours included, so that every
    // index of the window's pixels names an entry (see TIndexedDib).
    auto indexed = std::make_unique<TIndexedPalette>(palette);
    std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) +
                                      TIndexedPalette::kSize * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = TIndexedPalette::kSize;
    for (int i = 0; i < TIndexedPalette::kSize; ++i) {
      const TColor c = indexed->Entry(i);
      logical->palPalEntry[i] =
          PALETTEENTRY{static_cast<BYTE>(GetRValue(c)), static_cast<BYTE>(GetGValue(c)),
                       static_cast<BYTE>(GetBValue(c)), 0};
    }
    palette_.reset(CreatePalette(logical));
    paletteColors_ = palette;
    indices_.reset();
    indexed_.reset();
    // Only a display that works with palettes shows indices; any other keeps its true colours.
    const TWindowDc screen(handle_);
    if (screen.Get() != nullptr && (GetDeviceCaps(screen.Get(), RASTERCAPS) & RC_PALETTE) != 0) {
      indexed_ = std::move(indexed);
      if (pixels_ != nullptr) {
        indices_ = std::make_unique<TIndexedDib>(pixels_->Width(), pixels_->Height());
        indices_->Update(*pixels_, Rect(0, 0, pixels_->Width(), pixels_->Height()), *indexed_);
      }
    }
  }
  // The window is being activated, or its palette is new: realise it now and repaint from the
  // presented pixels if the system's colours or the window's indices changed.
  const TWindowDc dc(handle_);
  if (dc.Get() != nullptr && (RealizeIn(dc.Get()) || (fresh && indices_ != nullptr)))
    InvalidateRect(handle_, nullptr, FALSE);
}

void TWin32Window::SetAccessibleTree(const TAccessibleTree& tree) {
  accessibleTree_ = tree;
  if (accessible_ != nullptr) accessible_->SetTree(tree);
}

LRESULT TWin32Window::AnswerObjectRequest(WPARAM wParam, LPARAM lParam) {
  // The object id is a 32-bit value; a 64-bit lParam may carry it with or without its sign.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
    return DefWindowProcA(handle_, WM_GETOBJECT, wParam, lParam);
  const TWin32AccessibleRuntime* runtime = session_->Accessibility();
  if (runtime == nullptr) return DefWindowProcA(handle_, WM_GETOBJECT, wParam, lParam);
  if (accessible_ == nullptr) {
    accessible_ = new TWin32Accessible(
        *runtime, handle_,
        [this](int index) {
          session_->Push(TEvent::AccessibleAction(this, index));
          // The request came through COM's own messages: the loop may be waiting for ours.
          PostMessageA(handle_, WM_NULL, 0, 0);
        },
        scale_);
    if (!accessible_->Connected()) {
      accessible_->Release();
      accessible_ = nullptr;
      return DefWindowProcA(handle_, WM_GETOBJECT, wParam, lParam);
    }
    accessible_->SetTree(accessibleTree_);
  }
  return runtime->ResultFromObject(kIidIAccessible, wParam, static_cast<IAccessible*>(accessible_));
}

bool TWin32Window::RealizeIn(HDC dc) const {
  if (!palette_) return false;
  SelectPalette(dc, palette_.get(), FALSE);
  const UINT changed = RealizePalette(dc);
  return changed != GDI_ERROR && changed > 0;
}

void TWin32Window::ApplyCursor() const {
  ::SetCursor(cursor_ == crHandPoint ? session_->HandCursor() : session_->ArrowCursor());
}

bool TWin32Window::PointerInside() const {
  if (GetCapture() == handle_) return true;
  POINT p;
  return GetCursorPos(&p) != FALSE && WindowFromPoint(p) == handle_;
}

void TWin32Window::WatchLeave() {
  if (watchingLeave_) return;
  if (const auto track = session_->Features().TrackMouseEvent) {
    TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
    if (track(&request) != FALSE) {
      watchingLeave_ = true;
      return;
    }
  }
  // Also where the call exists but refuses: the leaving must be noticed either way.
  leaveTimer_ = SetTimer(handle_, kLeaveTimer, kLeaveTimerMs, nullptr) != 0;
  watchingLeave_ = leaveTimer_;
}

void TWin32Window::LeaveTimerTick() {
  // Each tick is a message, so the idle step runs after it; deciding enter and leave is still
  // its business alone. Here only whether the timer is still needed.
  POINT p;
  if (GetCursorPos(&p) != FALSE && WindowFromPoint(p) == handle_) return;
  KillTimer(handle_, kLeaveTimer);
  leaveTimer_ = false;
  watchingLeave_ = false;
}

void TWin32Window::Paint() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(handle_, &ps);
  if (dc == nullptr) return;
  RealizeIn(dc);
  const RECT& r = ps.rcPaint;
  // The pixels presented last are still right; the toolkit's repaint follows.
  DrawShown(dc, Rect(r.left, r.top, r.right, r.bottom));
  const int shownWidth = pixels_ != nullptr ? pixels_->Width() : 0;
  const int shownHeight = pixels_ != nullptr ? pixels_->Height() : 0;
  if (r.right > shownWidth || r.bottom > shownHeight) {
    // Nothing presented there yet: the window's colour, as the form would clear it.
    const GdiObjectPtr<HBRUSH> brush(CreateSolidBrush(ToColorRef(ColorToRGB(color_))));
    const RECT right{std::max<LONG>(r.left, shownWidth), r.top, r.right, r.bottom};
    const RECT below{r.left, std::max<LONG>(r.top, shownHeight), r.right, r.bottom};
    if (brush) {
      if (right.left < right.right) FillRect(dc, &right, brush.get());
      if (below.top < below.bottom) FillRect(dc, &below, brush.get());
    }
  }
  EndPaint(handle_, &ps);
  session_->Push(TEvent::Expose(this, UnscaleRect(Rect(r.left, r.top, r.right, r.bottom), scale_)));
}

LRESULT TWin32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  TEvent event;
  const bool altDown = GetKeyState(VK_MENU) < 0;
  if (TWin32InputTranslator::Translate(this, message, wParam, lParam, altDown, event)) {
    ToFormPixels(event);
    session_->Push(event);
    if (message == WM_MOUSEMOVE) WatchLeave();
    // Windows' own handling of a cancelled mode releases the capture.
    if (message == WM_CANCELMODE) return DefWindowProcA(handle_, message, wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_MOUSELEAVE:
      if (!leaveTimer_) watchingLeave_ = false;
      return 0;
    case WM_TIMER:
      if (wParam != kLeaveTimer) break;
      LeaveTimerTick();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == handle_) {
        ApplyCursor();
        return TRUE;
      }
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE)
        session_->Push(TEvent::OfWindow(TEventKind::Activate, this));
      break;
    case WM_GETOBJECT:
      return AnswerObjectRequest(wParam, lParam);
    case WM_CLOSE:
      session_->Push(TEvent::OfWindow(TEventKind::CloseRequest, this));
      return 0;
    case WM_QUERYNEWPALETTE: {
      const TWindowDc dc(handle_);
      if (dc.Get() == nullptr || !RealizeIn(dc.Get())) return FALSE;
      InvalidateRect(handle_, nullptr, FALSE);
      return TRUE;
    }
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) != handle_) {
        const TWindowDc dc(handle_);
        if (dc.Get() != nullptr && RealizeIn(dc.Get())) InvalidateRect(handle_, nullptr, FALSE);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}
