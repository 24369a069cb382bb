#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Resources.h"
#include "SdlIcon.h"

namespace {

std::vector<std::uint8_t> Payload(unsigned width, unsigned height, std::size_t pixelBytes) {
  std::vector<std::uint8_t> p{'I',
                              'C',
                              static_cast<std::uint8_t>(width & 0xFF),
                              static_cast<std::uint8_t>(width >> 8),
                              static_cast<std::uint8_t>(height & 0xFF),
                              static_cast<std::uint8_t>(height >> 8)};
  for (std::size_t i = 0; i < pixelBytes; ++i) p.push_back(static_cast<std::uint8_t>(i * 7 + 1));
  return p;
}

TEST(SdlIconTest, KeepsEveryPixelOfAWellFormedIcon) {
  const std::vector<std::uint8_t> payload = Payload(3, 2, 3 * 2 * 4);
  const TSdlIcon icon(payload.data(), payload.size());
  SDL_Surface* surface = icon.Surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 3);
  EXPECT_EQ(surface->h, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const auto* pixel =
          static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      Uint8 r, g, b, a;
      SDL_GetRGBA(*reinterpret_cast<const Uint32*>(pixel), surface->format, &r, &g, &b, &a);
      const std::size_t at = 6 + (static_cast<std::size_t>(y) * 3 + x) * 4;
      EXPECT_EQ(r, payload[at]);
      EXPECT_EQ(g, payload[at + 1]);
      EXPECT_EQ(b, payload[at + 2]);
      EXPECT_EQ(a, payload[at + 3]);
    }
}

TEST(SdlIconTest, MalformedPayloadsGiveNoIcon) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> wrongMagic = Payload(1, 1, 4);
  wrongMagic[1] = 'X';
  const Case cases[] = {
      {"empty", {}},
      {"header cut short", {'I', 'C', 1, 0, 1}},
      {"one byte of pixels missing", Payload(2, 2, 15)},
      {"zero width", Payload(0, 2, 8)},
      {"zero height", Payload(2, 0, 8)},
      {"sizes far beyond the data", Payload(0xFFFF, 0xFFFF, 16)},
      {"wrong magic", wrongMagic},
  };
  for (const Case& c : cases) {
    const TSdlIcon icon(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(icon.Surface(), nullptr) << c.what;
  }
}

TEST(SdlIconTest, ComesFromTheMainIconResourceOnly) {
  const std::vector<std::uint8_t> payload = Payload(1, 1, 4);
  const TResourceTable withIcon({{"MAINICON", "ICON", payload.data(), payload.size()}});
  const TResourceTable otherName({{"OTHER", "ICON", payload.data(), payload.size()}});
  const TResourceTable otherType({{"MAINICON", "LAYOUT", payload.data(), payload.size()}});
  EXPECT_NE(TSdlIcon(withIcon).Surface(), nullptr);
  EXPECT_EQ(TSdlIcon(otherName).Surface(), nullptr);
  EXPECT_EQ(TSdlIcon(otherType).Surface(), nullptr);
}

}  // namespace
