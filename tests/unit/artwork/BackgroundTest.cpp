// The background picture as the build leaves it: its JPEG structure, read marker by marker,
// and its content, decoded with libjpeg.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Be16(const Bytes& b, std::size_t at) {
  return (b[at] << 8) | b[at + 1];
}

struct Segment {
  int Marker;
  std::size_t Payload;  // offset of the bytes after the length field
  int Length;           // payload length, without the length field
};

// Walks the marker segments; entropy-coded data after each SOS is skipped up to the next
// marker that is neither a stuffed zero nor a restart marker.
std::vector<Segment> Segments(const Bytes& b) {
  std::vector<Segment> out;
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return out;
  std::size_t at = 2;
  while (at + 2 <= b.size()) {
    if (b[at] != 0xFF) return {};
    const int marker = b[at + 1];
    if (marker == 0xD9) {
      out.push_back({marker, at + 2, 0});
      break;
    }
    if (at + 4 > b.size()) return {};
    const int length = Be16(b, at + 2);
    out.push_back({marker, at + 4, length - 2});
    at += 2 + static_cast<std::size_t>(length);
    if (marker == 0xDA) {
      while (at + 1 < b.size() &&
             !(b[at] == 0xFF && b[at + 1] != 0x00 && (b[at + 1] < 0xD0 || b[at + 1] > 0xD7)))
        ++at;
    }
  }
  return out;
}

class BackgroundTest : public ::testing::Test {
 protected:
  static const Bytes& File() {
    static const Bytes bytes = ReadFile(std::string(TAVRINOR_ARTWORK_DIR) + "/background.jpg");
    return bytes;
  }
  static const Segment* Find(const std::vector<Segment>& segments, int marker) {
    for (const Segment& s : segments)
      if (s.Marker == marker) return &s;
    return nullptr;
  }
};

TEST_F(BackgroundTest, IsJfif101At72DotsPerInch) {
  const auto segments = Segments(File());
  ASSERT_FALSE(segments.empty());
  const Segment& app0 = segments.front();
  ASSERT_EQ(app0.Marker, 0xE0);
  ASSERT_GE(app0.Length, 12);
  const Bytes& b = File();
  EXPECT_EQ(std::string(b.begin() + static_cast<long>(app0.Payload),
                        b.begin() + static_cast<long>(app0.Payload) + 5),
            std::string("JFIF\0", 5));
  EXPECT_EQ(b[app0.Payload + 5], 1);  // major version
  EXPECT_EQ(b[app0.Payload + 6], 1);  // minor version: 1.01
  EXPECT_EQ(b[app0.Payload + 7], 1);  // density in dots per inch
  EXPECT_EQ(Be16(b, app0.Payload + 8), 72);
  EXPECT_EQ(Be16(b, app0.Payload + 10), 72);
}

TEST_F(BackgroundTest, IsProgressive447x410WithThreeComponentsAndHalfResolutionChroma) {
  const auto segments = Segments(File());
  EXPECT_EQ(Find(segments, 0xC0), nullptr) << "baseline frame";
  const Segment* sof = Find(segments, 0xC2);
  ASSERT_NE(sof, nullptr) << "no progressive frame header";
  const Bytes& b = File();
  EXPECT_EQ(b[sof->Payload], 8);  // bits per sample
  EXPECT_EQ(Be16(b, sof->Payload + 1), 410);
  EXPECT_EQ(Be16(b, sof->Payload + 3), 447);
  ASSERT_EQ(b[sof->Payload + 5], 3);
  // Sampling factors: luma 2 x 2, both chroma 1 x 1, i.e. 4:2:0.
  EXPECT_EQ(b[sof->Payload + 6 + 1], 0x22);
  EXPECT_EQ(b[sof->Payload + 9 + 1], 0x11);
  EXPECT_EQ(b[sof->Payload + 12 + 1], 0x11);
}

TEST_F(BackgroundTest, HasTenScansAndEndsWithEoi) {
  const auto segments = Segments(File());
  ASSERT_FALSE(segments.empty());
  int scans = 0;
  for (const Segment& s : segments) scans += s.Marker == 0xDA;
  EXPECT_EQ(scans, 10);
  EXPECT_EQ(segments.back().Marker, 0xD9);
}

struct Decoded {
  int Width = 0, Height = 0, Components = 0;
  Bytes Rgb;
};

Decoded Decode(const Bytes& file) {
  Decoded out;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.Width = static_cast<int>(info.output_width);
  out.Height = static_cast<int>(info.output_height);
  out.Components = info.num_components;
  out.Rgb.resize(static_cast<std::size_t>(out.Width) * out.Height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.Rgb.data() + static_cast<std::size_t>(info.output_scanline) * out.Width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

class BackgroundContentTest : public BackgroundTest {
 protected:
  static const Decoded& Picture() {
    static const Decoded picture = Decode(File());
    return picture;
  }
  // Mean luma over the half-open rectangle.
  static double Luma(int left, int top, int right, int bottom) {
    double sum = 0;
    const Decoded& p = Picture();
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const std::uint8_t* c = &p.Rgb[(static_cast<std::size_t>(y) * p.Width + x) * 3];
        sum += 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
      }
    return sum / ((right - left) * (bottom - top));
  }
};

TEST_F(BackgroundContentTest, DecodesToTheWindowSize) {
  EXPECT_EQ(Picture().Width, 447);
  EXPECT_EQ(Picture().Height, 410);
  EXPECT_EQ(Picture().Components, 3);
}

TEST_F(BackgroundContentTest, LowerAreaIsClearlyDarkerThanTheUpper) {
  const double upper = Luma(0, 0, 447, 280);
  const double lower = Luma(0, 280, 447, 410);
  EXPECT_LT(lower, 0.5 * upper);
}

TEST_F(BackgroundContentTest, GoldenTextHasDarkGroundBehindButtonsAndLinks) {
  // Golden text (255, 211, 80) has a luma of about 209; its ground should stay far below.
  EXPECT_LT(Luma(259, 294, 409, 338), 60.0);  // both buttons
  EXPECT_LT(Luma(14, 388, 433, 403), 45.0);   // the row of labels
}

TEST_F(BackgroundContentTest, IsAScene) {
  // Not a flat card: the upper part carries light and shade, and some gold near the name.
  EXPECT_GT(Luma(298, 170, 338, 196), 120.0);  // the glow where the sun sets
  EXPECT_LT(Luma(0, 0, 447, 10), 60.0);        // dusky sky at the top
}
}  // namespace
