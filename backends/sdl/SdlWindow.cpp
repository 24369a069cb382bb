#include "SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Bitmap.h"
#include "DisplayScale.h"
#include "Exceptions.h"
#include "SdlPrimaryMonitor.h"
#include "SdlSession.h"
#include "Windows1252.h"
#include "X11DisplayScale.h"

namespace {

// The back buffer as an SDL surface over the bitmap's own pixels, without copying them.
SdlSurfacePtr WrapBitmap(const TBitmap& bitmap) {
  // SDL only reads from a blit source, although its signature takes the pixels as writable.
  void* pixels = const_cast<std::uint8_t*>(bitmap.ScanLine(0));
  if (bitmap.PixelFormat() != pf8bit)
    return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, bitmap.Width(), bitmap.Height(), 24, bitmap.Stride(), SDL_PIXELFORMAT_BGR24));
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, bitmap.Width(), bitmap.Height(), 8, bitmap.Stride(), SDL_PIXELFORMAT_INDEX8));
  if (!surface) return surface;
  std::vector<SDL_Color> colours;
  for (const TColor c : bitmap.Palette())
    colours.push_back({static_cast<Uint8>(GetRValue(c)), static_cast<Uint8>(GetGValue(c)),
                       static_cast<Uint8>(GetBValue(c)), 255});
  if (!colours.empty())
    SDL_SetPaletteColors(surface->format->palette, colours.data(), 0,
                         static_cast<int>(std::min<std::size_t>(colours.size(), 256)));
  return surface;
}

SDL_Rect ToSdl(const TRect& r) {
  return {r.Left, r.Top, r.Width(), r.Height()};
}

}  // namespace

TSdlWindow::TSdlWindow(std::shared_ptr<TSdlSession> session, const TWindowParams& params)
    : session_(std::move(session)) {
  // No SDL_WINDOW_SKIP_TASKBAR: Linux has no hidden owner window to carry the taskbar entry, so
  // the window itself is the program's entry, with the application's title and icon.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (params.Borderless) flags |= SDL_WINDOW_BORDERLESS;
  const std::string& title =
      session_->Windows().Main() == nullptr && !session_->ApplicationTitle().empty()
          ? session_->ApplicationTitle()
          : params.Caption;
  window_.reset(SDL_CreateWindow(TWindows1252::ToUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                 SDL_WINDOWPOS_UNDEFINED, std::max(1, params.ClientWidth),
                                 std::max(1, params.ClientHeight), flags));
  if (!window_) FailDisplay(std::string("kein Fenster: ") + SDL_GetError());
  id_ = SDL_GetWindowID(window_.get());
  // The monitor is asked only on a scaled desktop: at the usual scale start-up costs nothing more.
  const int dpi = TX11DisplayScale::Dpi(window_.get());
  if (DpiScaleFactor(dpi) > 1) {
    const SDL_Rect monitor = TSdlPrimaryMonitor::Find(window_.get());
    scale_ = DisplayScaleFactor(dpi, monitor.w, monitor.h, params.ClientWidth, params.ClientHeight);
    if (scale_ > 1)
      SDL_SetWindowSize(window_.get(), std::max(1, params.ClientWidth * scale_),
                        std::max(1, params.ClientHeight * scale_));
  }
  // SDL's surface on an 8-bit screen draws through a colormap nothing installs.
  if (session_->Video().BitsPerPixel() <= 8) indexed_ = TX11IndexedPresenter::Create(window_.get());
  // A window without a surface would take every paint and show none, and the program would run
  // on unseen: SDL's Wayland driver without EGL's texture, for one.
  SDL_ClearError();
  if (!indexed_ && SDL_GetWindowSurface(window_.get()) == nullptr) {
    const std::string why = SDL_GetError();
    FailDisplay("kein Bildspeicher f\374r das Fenster (" + session_->Video().Driver() +
                (why.empty() ? ")" : "): " + why));
  }
  SetIcon(session_->Icon().Surface());
  Fill(ColorToRGB(params.Color));
  session_->Windows().Add(*this);
}

TSdlWindow::~TSdlWindow() {
  if (session_->Windows().CaptureHolder() == this) SDL_CaptureMouse(SDL_FALSE);
  session_->Windows().Remove(*this);
}

void TSdlWindow::FailDisplay(const std::string& reason) {
  session_->SetDisplayFailed();
  throw TSdlVideo::Unreachable(reason);
}

void TSdlWindow::SetBounds(const TRect& screenRect) {
  bounds_ = Bounds(screenRect.Left, screenRect.Top, screenRect.Width() * scale_,
                   screenRect.Height() * scale_);
  boundsPending_ = true;
  if (everShown_) ApplyBounds();
}

void TSdlWindow::ApplyBounds() {
  boundsPending_ = false;
  const int width = std::max(1, bounds_.Width());
  const int height = std::max(1, bounds_.Height());
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window_.get(), width, height);
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_.get(), &x, &y);
  if (x != bounds_.Left || y != bounds_.Top)
    SDL_SetWindowPosition(window_.get(), bounds_.Left, bounds_.Top);
}

void TSdlWindow::BeforeShowing() {
  everShown_ = true;
  if (boundsPending_) ApplyBounds();
}

void TSdlWindow::Show(TWindowState state) {
  BeforeShowing();
  SDL_ShowWindow(window_.get());
  switch (state) {
    case wsMaximized:
      SDL_MaximizeWindow(window_.get());
      break;
    case wsMinimized:
      SDL_MinimizeWindow(window_.get());
      break;
    case wsNormal:
      if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        SDL_RestoreWindow(window_.get());
      break;
  }
  // What the surface holds (black until the first paint) goes up at once; the expose that
  // follows brings the toolkit's paint. A colour-mapped window shows its background instead.
  if (indexed_)
    indexed_->Realise();
  else
    SDL_UpdateWindowSurface(window_.get());
}

void TSdlWindow::Hide() {
  SDL_HideWindow(window_.get());
}

void TSdlWindow::Present(const TBitmap& backBuffer, const TRect& area) {
  if (scale_ == 1) {
    Blit(backBuffer, area);
  } else {
    const TRect r = IntersectRect(area, backBuffer.BoundsRect());
    if (r.IsEmpty()) return;
    UpdateScaled(backBuffer, r);
    Blit(scaled_, ScaleRect(r, scale_));
  }
  session_->Cursors().FrameShown();
}

void TSdlWindow::UpdateScaled(const TBitmap& backBuffer, const TRect& area) {
  TRect r = area;
  if (scaled_.Width() != backBuffer.Width() * scale_ ||
      scaled_.Height() != backBuffer.Height() * scale_ ||
      scaled_.PixelFormat() != backBuffer.PixelFormat()) {
    scaled_.SetPixelFormat(backBuffer.PixelFormat());
    scaled_.SetSize(backBuffer.Width() * scale_, backBuffer.Height() * scale_);
    r = backBuffer.BoundsRect();
  }
  if (scaled_.Palette() != backBuffer.Palette()) scaled_.SetPalette(backBuffer.Palette());
  const int bytes = backBuffer.BytesPerPixel();
  const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * scale_ * bytes;
  for (int y = r.Top; y < r.Bottom; ++y) {
    std::uint8_t* out =
        scaled_.ScanLine(y * scale_) + static_cast<std::size_t>(r.Left) * scale_ * bytes;
    ScaleRow(out, backBuffer.ScanLine(y) + static_cast<std::size_t>(r.Left) * bytes, r.Width(),
             bytes, scale_);
    for (int k = 1; k < scale_; ++k)
      std::memcpy(
          scaled_.ScanLine(y * scale_ + k) + static_cast<std::size_t>(r.Left) * scale_ * bytes, out,
          rowBytes);
  }
}

void TSdlWindow::Blit(const TBitmap& backBuffer, const TRect& area) {
  if (indexed_) {
    indexed_->Present(backBuffer, area);
    return;
  }
  SDL_Surface* target = SDL_GetWindowSurface(window_.get());
  if (target == nullptr || backBuffer.Empty()) return;
  const TRect r = IntersectRect(IntersectRect(area, backBuffer.BoundsRect()),
                                TRect{0, 0, target->w, target->h});
  if (r.IsEmpty()) return;
  const SdlSurfacePtr source = WrapBitmap(backBuffer);
  if (!source) return;
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  SDL_Rect from = ToSdl(r);
  SDL_Rect to = from;
  if (SDL_BlitSurface(source.get(), &from, target, &to) != 0) return;
  const SDL_Rect shown = ToSdl(r);
  SDL_UpdateWindowSurfaceRects(window_.get(), &shown, 1);
}

void TSdlWindow::SetCapture() {
  session_->Windows().SetCaptureHolder(this);
  // SDL refuses while no window has the keyboard focus; the pointer grab X gives every press
  // still brings the release here, and the capture holder is known regardless.
  SDL_CaptureMouse(SDL_TRUE);
}

void TSdlWindow::ReleaseCapture() {
  if (session_->Windows().CaptureHolder() != this) return;
  session_->Windows().SetCaptureHolder(nullptr);
  SDL_CaptureMouse(SDL_FALSE);
}

void TSdlWindow::SetCursor(TCursor cursor) {
  session_->Cursors().Select(cursor);
}

void TSdlWindow::SetPalette(const std::vector<TColor>& palette) {
  // A true-colour surface shows every colour as it is; only a colour-mapped screen needs them.
  if (!indexed_) return;
  indexed_->SetPalette(palette);
  if (!(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_HIDDEN)) indexed_->Realise();
}

TRect TSdlWindow::ClientRect() const {
  if (boundsPending_) return {0, 0, std::max(1, bounds_.Width()), std::max(1, bounds_.Height())};
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {0, 0, w, h};
}

void TSdlWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), TWindows1252::ToUtf8(title).c_str());
}

void TSdlWindow::SetIcon(SDL_Surface* icon) {
  if (icon != nullptr) SDL_SetWindowIcon(window_.get(), icon);
}

void TSdlWindow::Minimize() {
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_HIDDEN) {
    BeforeShowing();
    SDL_ShowWindow(window_.get());
  }
  SDL_MinimizeWindow(window_.get());
}

void TSdlWindow::Fill(TColor color) {
  if (indexed_) {
    indexed_->Fill(color);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return;
  SDL_FillRect(
      surface, nullptr,
      SDL_MapRGB(surface->format, static_cast<Uint8>(GetRValue(color)),
                 static_cast<Uint8>(GetGValue(color)), static_cast<Uint8>(GetBValue(color))));
}

void TSdlWindow::SetAccessibleTree(const TAccessibleTree& tree) {
  accessibleTree_ = tree;
  PublishAccessibleTree();
}

void TSdlWindow::PublishAccessibleTree() {
  if (!accessibleTree_) return;
  SDL_Rect screen{};
  // X11 gives the corner on the screen; a Wayland client does not know it and gets (0, 0).
  SDL_GetWindowPosition(window_.get(), &screen.x, &screen.y);
  SDL_GetWindowSize(window_.get(), &screen.w, &screen.h);
  session_->Accessibility().Publish(id_, session_->ApplicationTitle(), *accessibleTree_, screen,
                                    scale_);
}
