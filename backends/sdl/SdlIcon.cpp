#include "SdlIcon.h"

#include <cstring>

#include "Resources.h"

namespace {

constexpr std::size_t kHeaderSize = 6;

unsigned U16(const std::uint8_t* p) {
  return p[0] | (p[1] << 8u);
}

}  // namespace

TSdlIcon::TSdlIcon(const TResourceTable& resources) {
  if (const TResource* icon = resources.Find("MAINICON", "ICON"))
    *this = TSdlIcon(icon->Data, icon->Size);
}

TSdlIcon::TSdlIcon(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kHeaderSize || data[0] != 'I' || data[1] != 'C') return;
  const unsigned width = U16(data + 2);
  const unsigned height = U16(data + 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (width == 0 || height == 0 || size - kHeaderSize < rowBytes * height) return;
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return;
  const std::uint8_t* source = data + kHeaderSize;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (unsigned y = 0; y < height; ++y)
    std::memcpy(pixels + static_cast<std::size_t>(y) * surface->pitch, source + y * rowBytes,
                rowBytes);
  surface_ = std::move(surface);
}
