#include "X11IndexedPresenter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "Bitmap.h"

namespace {

// The colours Windows reserves in every palette: the first ten and the last ten entries.
constexpr TColor kReservedColours[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};
constexpr int kCells = 256;
constexpr int kPaletteFirst = 10;
constexpr int kPaletteCells = kCells - 20;

// A colour cache this large means the content is not palette art; start afresh.
constexpr std::size_t kCacheLimit = 1u << 16;

struct TCell {
  TColor Rgb;
  unsigned long Pixel;
};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

int Distance(TColor a, TColor b) {
  const int dr = GetRValue(a) - GetRValue(b);
  const int dg = GetGValue(a) - GetGValue(b);
  const int db = GetBValue(a) - GetBValue(b);
  return dr * dr + dg * dg + db * db;
}

XColor ToXColor(TColor rgb, unsigned long pixel) {
  XColor colour{};
  colour.pixel = pixel;
  colour.red = static_cast<unsigned short>(GetRValue(rgb) * 257);
  colour.green = static_cast<unsigned short>(GetGValue(rgb) * 257);
  colour.blue = static_cast<unsigned short>(GetBValue(rgb) * 257);
  colour.flags = DoRed | DoGreen | DoBlue;
  return colour;
}

bool Writable(const Visual* visual) {
  return visual->c_class == PseudoColor || visual->c_class == GrayScale;
}

}  // namespace

class TX11IndexedPresenter::TImpl {
 public:
  TImpl(Display* display, Window window, Visual* visual, Colormap windowColormap)
      : display_(display),
        window_(window),
        ownsColormap_(Writable(visual)),
        colormap_(ownsColormap_ ? XCreateColormap(display, window, visual, AllocAll)
                                : windowColormap),
        gc_(XCreateGC(display, window, 0, nullptr)) {
    if (ownsColormap_) XSetWindowColormap(display_, window_, colormap_);
    SetPalette({});
  }

  ~TImpl() {
    if (ownsColormap_)
      XFreeColormap(display_, colormap_);  // uninstalls it; the default comes back
    else
      FreeShared();
    XFreeGC(display_, gc_);
    XFlush(display_);
  }

  void Fill(TColor color) {
    XSetWindowBackground(display_, window_, PixelFor(ColorToRGB(color)));
    XClearWindow(display_, window_);
    XFlush(display_);
  }

  void Realise() {
    if (!ownsColormap_) return;
    XInstallColormap(display_, colormap_);
    XFlush(display_);
  }

  void SetPalette(const std::vector<TColor>& palette) {
    const std::size_t count = std::min<std::size_t>(palette.size(), kPaletteCells);
    cache_.clear();
    if (ownsColormap_) {
      StorePrivate(palette, count);
    } else {
      FreeShared();
      for (const TColor c : kReservedColours) AllocateShared(c);
      for (std::size_t i = 0; i < count; ++i) AllocateShared(palette[i] & 0xFFFFFF);
    }
    XFlush(display_);
  }

  void Present(const TBitmap& buffer, const TRect& area) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window_, &attributes) == 0) return;
    const TRect r = IntersectRect(IntersectRect(area, buffer.BoundsRect()),
                                  TRect{0, 0, attributes.width, attributes.height});
    if (r.IsEmpty()) return;
    const int w = r.Width();
    const int h = r.Height();
    indices_.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      std::uint8_t* out = indices_.data() + static_cast<std::size_t>(y) * w;
      if (buffer.PixelFormat() == pf8bit) {
        for (int x = 0; x < w; ++x) out[x] = PixelFor(buffer.Pixel(r.Left + x, r.Top + y));
      } else {
        const std::uint8_t* in = buffer.ScanLine(r.Top + y) + r.Left * 3;
        for (int x = 0; x < w; ++x, in += 3) out[x] = PixelFor(RGB(in[2], in[1], in[0]));
      }
    }
    XImage image{};
    image.width = w;
    image.height = h;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(indices_.data());
    image.byte_order = ImageByteOrder(display_);
    image.bitmap_unit = BitmapUnit(display_);
    image.bitmap_bit_order = BitmapBitOrder(display_);
    image.bitmap_pad = 8;
    image.depth = 8;
    image.bytes_per_line = w;
    image.bits_per_pixel = 8;
    if (XInitImage(&image) == 0) return;
    XPutImage(display_, window_, gc_, &image, 0, 0, r.Left, r.Top, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    XFlush(display_);
  }

 private:
  // The window's own colormap laid out as a Windows palette; unused cells are black.
  void StorePrivate(const std::vector<TColor>& palette, std::size_t count) {
    std::vector<XColor> table;
    cells_.clear();
    for (int i = 0; i < kCells; ++i) {
      TColor rgb = clBlack;
      bool used = true;
      if (i < kPaletteFirst)
        rgb = kReservedColours[i];
      else if (i >= kPaletteFirst + kPaletteCells)
        rgb = kReservedColours[i - kPaletteCells];
      else if (static_cast<std::size_t>(i - kPaletteFirst) < count)
        rgb = palette[i - kPaletteFirst] & 0xFFFFFF;
      else
        used = false;
      table.push_back(ToXColor(rgb, static_cast<unsigned long>(i)));
      if (used) cells_.push_back({rgb, static_cast<unsigned long>(i)});
    }
    XStoreColors(display_, colormap_, table.data(), kCells);
  }

  void AllocateShared(TColor rgb) {
    XColor colour = ToXColor(rgb, 0);
    // A full colormap refuses; the pixels then take the nearest colour that was allocated.
    if (XAllocColor(display_, colormap_, &colour) == 0) return;
    cells_.push_back({RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8), colour.pixel});
  }

  void FreeShared() {
    std::vector<unsigned long> pixels;
    for (const TCell& cell : cells_) pixels.push_back(cell.Pixel);
    if (!pixels.empty())
      XFreeColors(display_, colormap_, pixels.data(), static_cast<int>(pixels.size()), 0);
    cells_.clear();
  }

  std::uint8_t PixelFor(TColor rgb) {
    const auto found = cache_.find(rgb);
    if (found != cache_.end()) return found->second;
    unsigned long best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (const TCell& cell : cells_) {
      const int d = Distance(rgb, cell.Rgb);
      if (d < bestDistance) {
        bestDistance = d;
        best = cell.Pixel;
      }
    }
    if (cache_.size() >= kCacheLimit) cache_.clear();
    const auto pixel = static_cast<std::uint8_t>(best);
    cache_.emplace(rgb, pixel);
    return pixel;
  }

  Display* display_;
  Window window_;
  const bool ownsColormap_;
  Colormap colormap_;
  GC gc_;
  std::vector<TCell> cells_;  // the colours pixels may take
  std::unordered_map<TColor, std::uint8_t> cache_;
  std::vector<std::uint8_t> indices_;
};

std::unique_ptr<TX11IndexedPresenter> TX11IndexedPresenter::Create(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0 || attributes.depth != 8)
    return nullptr;
  return std::make_unique<TX11IndexedPresenter>(
      std::make_unique<TImpl>(display, xwindow, attributes.visual, attributes.colormap));
}

TX11IndexedPresenter::TScreen TX11IndexedPresenter::QueryScreen() {
  TScreen info;
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return info;
  const int screen = XDefaultScreen(display.get());
  info.Depth = DefaultDepth(display.get(), screen);
  info.DefaultVisual = XVisualIDFromVisual(DefaultVisual(display.get(), screen));
  return info;
}

TX11IndexedPresenter::TX11IndexedPresenter(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TX11IndexedPresenter::~TX11IndexedPresenter() = default;

void TX11IndexedPresenter::Fill(TColor color) {
  impl_->Fill(color);
}

void TX11IndexedPresenter::Present(const TBitmap& backBuffer, const TRect& area) {
  impl_->Present(backBuffer, area);
}

void TX11IndexedPresenter::SetPalette(const std::vector<TColor>& palette) {
  impl_->SetPalette(palette);
}

void TX11IndexedPresenter::Realise() {
  impl_->Realise();
}
