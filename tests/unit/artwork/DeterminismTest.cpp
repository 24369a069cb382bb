// The generator is reproducible: two runs give the same bytes, and they are what the build left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Artwork.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScopedFolder {
 public:
  ScopedFolder() {
    std::string pattern = (fs::temp_directory_path() / "artgen-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScopedFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScopedFolder(const ScopedFolder&) = delete;
  ScopedFolder& operator=(const ScopedFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const char* const kFiles[] = {
    "background.jpg",     "icon.png",       "icon.ico",       "icon.bgra",
    "hand.cur",           "skin-strip.png", "skin-strip.bgr", "skin-strip-mask.png",
    "skin-strip-mask.pbm"};

TEST(ArtworkDeterminism, TwoRunsWriteTheSameBytesAsTheBuild) {
  ScopedFolder first, second;
  ASSERT_FALSE(first.Path().empty());
  ASSERT_FALSE(second.Path().empty());
  TArtwork::WriteAll(first.Path().string(), TAVRINOR_ART_FONT);
  TArtwork::WriteAll(second.Path().string(), TAVRINOR_ART_FONT);
  for (const char* name : kFiles) {
    const Bytes a = ReadFile(first.Path() / name);
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, ReadFile(second.Path() / name)) << name;
    EXPECT_EQ(a, ReadFile(fs::path(TAVRINOR_ARTWORK_DIR) / name)) << name;
  }
}

TEST(ArtworkDeterminism, RawFormsHaveTheirDocumentedSizes) {
  const fs::path dir(TAVRINOR_ARTWORK_DIR);
  EXPECT_EQ(ReadFile(dir / "skin-strip.bgr").size(), 60u * 80u * 3u);
  EXPECT_EQ(ReadFile(dir / "icon.bgra").size(), 32u * 32u * 4u);
  const Bytes pbm = ReadFile(dir / "skin-strip-mask.pbm");
  const std::string header = "P4\n60 80\n";
  ASSERT_GT(pbm.size(), header.size());
  EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + static_cast<long>(header.size())), header);
  EXPECT_EQ(pbm.size(), header.size() + 8u * 80u);  // 60 bits padded to 8 bytes per row
}

TEST(ArtworkDeterminism, RawStripMatchesTheGeneratedPixels) {
  const TMaskedImage strip = TArtwork::SkinStrip();
  const Bytes bgr = ReadFile(fs::path(TAVRINOR_ARTWORK_DIR) / "skin-strip.bgr");
  const Bytes pbm = ReadFile(fs::path(TAVRINOR_ARTWORK_DIR) / "skin-strip-mask.pbm");
  ASSERT_EQ(bgr.size(), 60u * 80u * 3u);
  ASSERT_EQ(pbm.size(), 9u + 8u * 80u);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 60 + x) * 3;
      EXPECT_EQ(RGB(bgr[i + 2], bgr[i + 1], bgr[i]), strip.Image.Pixel(x, y));
      const bool opaqueBit = (pbm[9 + static_cast<std::size_t>(y) * 8 + x / 8] >> (7 - x % 8)) & 1;
      EXPECT_EQ(opaqueBit, !strip.SeeThrough(x, y));
    }
}
}  // namespace
