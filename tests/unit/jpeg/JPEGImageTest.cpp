// Our decode against libjpeg's own djpeg on pictures the build encoded with cjpeg.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Exceptions.h"
#include "JPEGImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& name) {
  std::ifstream in(std::string(TEST_PICTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A binary PNM as djpeg writes it: P6 (RGB) or P5 (grey), maxval 255, no comments.
struct Pnm {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;  // row by row
};

Pnm ReadPnm(const std::string& name) {
  const Bytes bytes = ReadFile(name);
  std::istringstream header(
      std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64)));
  std::string magic;
  int maxval = 0;
  Pnm pnm;
  header >> magic >> pnm.Width >> pnm.Height >> maxval;
  const std::size_t offset = static_cast<std::size_t>(header.tellg()) + 1;
  const int channels = magic == "P6" ? 3 : 1;
  EXPECT_TRUE(magic == "P6" || magic == "P5") << name;
  EXPECT_EQ(maxval, 255);
  EXPECT_EQ(bytes.size(), offset + static_cast<std::size_t>(pnm.Width) * pnm.Height * channels)
      << name;
  for (std::size_t i = offset; i + channels <= bytes.size(); i += channels)
    pnm.Pixels.push_back(channels == 3 ? RGB(bytes[i], bytes[i + 1], bytes[i + 2])
                                       : RGB(bytes[i], bytes[i], bytes[i]));
  return pnm;
}

std::unique_ptr<TJPEGImage> Load(const Bytes& bytes) {
  auto image = std::make_unique<TJPEGImage>();
  image->LoadFromBytes(bytes.data(), bytes.size());
  return image;
}

void ExpectSamePicture(const TBitmap& ours, const Pnm& reference, const std::string& what) {
  ASSERT_EQ(ours.Width(), reference.Width) << what;
  ASSERT_EQ(ours.Height(), reference.Height) << what;
  int wrong = 0;
  for (int y = 0; y < ours.Height(); ++y)
    for (int x = 0; x < ours.Width(); ++x)
      if (ours.Pixel(x, y) != reference.Pixels[static_cast<std::size_t>(y) * reference.Width + x]) {
        if (wrong++ == 0) ADD_FAILURE() << what << ": first difference at " << x << "," << y;
      }
  EXPECT_EQ(wrong, 0) << what;
}

const char* const kPictures[] = {"progressive", "baseline", "odd", "grey"};

TEST(JPEGImage, LoadingReadsTheHeaderOnly) {
  const struct {
    const char* Name;
    int Width;
    int Height;
    bool Progressive;
    TJPEGColorSpace ColorSpace;
    int Components;
  } cases[] = {{"progressive", 447, 410, true, jcsYCbCr, 3},
               {"baseline", 447, 410, false, jcsYCbCr, 3},
               {"odd", 37, 23, true, jcsYCbCr, 3},
               {"grey", 61, 40, false, jcsGrayscale, 1}};
  for (const auto& c : cases) {
    const auto image = Load(ReadFile(std::string(c.Name) + ".jpg"));
    EXPECT_FALSE(image->Empty());
    EXPECT_EQ(image->Width(), c.Width) << c.Name;
    EXPECT_EQ(image->Height(), c.Height) << c.Name;
    EXPECT_EQ(image->ProgressiveEncoding(), c.Progressive) << c.Name;
    EXPECT_EQ(image->ColorSpace(), c.ColorSpace) << c.Name;
    EXPECT_EQ(image->Components(), c.Components) << c.Name;
    EXPECT_FALSE(image->Decoded()) << c.Name;
  }
}

TEST(JPEGImage, LoadingDoesNotTouchTheScans) {
  // Cut inside the last scan: the header is whole, so loading succeeds; the damage shows only
  // when the picture is decoded, which proves loading did not decode.
  Bytes bytes = ReadFile("progressive.jpg");
  bytes.resize(bytes.size() - 200);
  const auto image = Load(bytes);
  EXPECT_EQ(image->Width(), 447);
  EXPECT_FALSE(image->Decoded());
  EXPECT_THROW(image->Bitmap(), EJPEG);
}

TEST(JPEGImage, TwentyFourBitDecodeEqualsDjpegByteForByte) {
  for (const char* name : kPictures) {
    const auto image = Load(ReadFile(std::string(name) + ".jpg"));
    const TBitmap& bitmap = image->Bitmap();
    EXPECT_TRUE(image->Decoded());
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    ExpectSamePicture(bitmap, ReadPnm(std::string(name) + "-24.pnm"), name);
  }
}

TEST(JPEGImage, EightBitDecodeEqualsDjpegWith236ColoursAndUsesAtMost236) {
  for (const char* name : kPictures) {
    const auto image = Load(ReadFile(std::string(name) + ".jpg"));
    image->SetPixelFormat(jf8Bit);
    const TBitmap& bitmap = image->Bitmap();
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_LE(bitmap.Palette().size(), 236u) << name;
    std::set<TColor> used;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) {
        ASSERT_LT(bitmap.ScanLine(y)[x], bitmap.Palette().size()) << name;
        used.insert(bitmap.Pixel(x, y));
      }
    EXPECT_LE(used.size(), 236u) << name;
    EXPECT_EQ(image->Palette(), bitmap.Palette());
    ExpectSamePicture(bitmap, ReadPnm(std::string(name) + "-236.pnm"), name);
  }
}

TEST(JPEGImage, TheSceneReallyNeedsTheQuantiser) {
  // Guards the comparison above: a picture with few colours would pass it trivially.
  const auto image = Load(ReadFile("progressive.jpg"));
  const TBitmap& bitmap = image->Bitmap();
  std::set<TColor> colours;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) colours.insert(bitmap.Pixel(x, y));
  EXPECT_GT(colours.size(), 2000u);
}

TEST(JPEGImage, FirstDrawDecodesOnceAndLaterDrawsReuseTheBitmap) {
  const auto image = Load(ReadFile("odd.jpg"));
  TBitmap target(50, 30);
  image->Draw(target.Canvas(), -3, 2);
  ASSERT_TRUE(image->Decoded());
  const TBitmap* first = &image->Bitmap();
  image->Draw(target.Canvas(), -3, 2);
  EXPECT_EQ(&image->Bitmap(), first);
  const Pnm reference = ReadPnm("odd-24.pnm");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) {
      const int sx = x + 3, sy = y - 2;
      const bool inside = sx >= 0 && sx < 37 && sy >= 0 && sy < 23;
      ASSERT_EQ(target.Pixel(x, y),
                inside ? reference.Pixels[static_cast<std::size_t>(sy) * 37 + sx] : clWhite)
          << x << "," << y;
    }
}

TEST(JPEGImage, ChangingThePixelFormatDecodesAgain) {
  const auto image = Load(ReadFile("odd.jpg"));
  EXPECT_EQ(image->Bitmap().PixelFormat(), pf24bit);
  EXPECT_TRUE(image->Palette().empty());
  image->SetPixelFormat(jf8Bit);
  EXPECT_FALSE(image->Decoded());
  EXPECT_EQ(image->Bitmap().PixelFormat(), pf8bit);
}

TEST(JPEGImage, AnEmptyImageDrawsNothing) {
  TJPEGImage image;
  EXPECT_TRUE(image.Empty());
  TBitmap target(4, 4);
  image.Draw(target.Canvas(), 0, 0);
  EXPECT_TRUE(image.Bitmap().Empty());
  EXPECT_EQ(target.Pixel(0, 0), clWhite);
}

// Offsets of the frame header's height and width fields (after FF Cn, length, precision).
std::size_t FrameHeader(const Bytes& bytes) {
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) return i;
  ADD_FAILURE() << "no frame header";
  return 0;
}

Bytes WithDeclaredSize(Bytes bytes, int width, int height) {
  const std::size_t sof = FrameHeader(bytes);
  bytes[sof + 5] = static_cast<std::uint8_t>(height >> 8);
  bytes[sof + 6] = static_cast<std::uint8_t>(height & 0xFF);
  bytes[sof + 7] = static_cast<std::uint8_t>(width >> 8);
  bytes[sof + 8] = static_cast<std::uint8_t>(width & 0xFF);
  return bytes;
}

Bytes Truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}

enum class FailsAt { Load, Decode };

TEST(JPEGImage, DamagedInputIsAnErrorWithAMessageNeverACrash) {
  const Bytes good = ReadFile("baseline.jpg");
  const Bytes goodProgressive = ReadFile("progressive.jpg");
  Bytes garbage(3000);
  for (std::size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  Bytes soiThenGarbage = garbage;
  soiThenGarbage[0] = 0xFF;
  soiThenGarbage[1] = 0xD8;
  const struct {
    const char* Name;
    Bytes Data;
    FailsAt Stage;
    const char* MessagePart;
  } cases[] = {
      {"no bytes", {}, FailsAt::Load, ""},
      {"two bytes", Truncated(good, 2), FailsAt::Load, ""},
      {"cut inside the header", Truncated(good, 100), FailsAt::Load, ""},
      {"garbage", garbage, FailsAt::Load, "Not a JPEG file"},
      {"start marker then garbage", soiThenGarbage, FailsAt::Load, ""},
      {"cut inside the scan", Truncated(good, good.size() / 2), FailsAt::Decode, ""},
      {"end marker missing", Truncated(good, good.size() - 2), FailsAt::Decode, ""},
      {"progressive cut after the first scans",
       Truncated(goodProgressive, goodProgressive.size() / 3), FailsAt::Decode, ""},
      {"zero width", WithDeclaredSize(good, 0, 410), FailsAt::Load, "Empty JPEG image"},
      {"zero height", WithDeclaredSize(good, 447, 0), FailsAt::Load, "Empty JPEG image"},
      {"wider than 32767", WithDeclaredSize(good, 40000, 16), FailsAt::Load, "40000 x 16"},
      {"taller than 32767", WithDeclaredSize(good, 16, 32768), FailsAt::Load, "16 x 32768"},
      {"more than 64M pixels", WithDeclaredSize(good, 30000, 30000), FailsAt::Load,
       "30000 x 30000"},
      {"beyond libjpeg's limit", WithDeclaredSize(good, 65535, 65535), FailsAt::Load, "65500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TJPEGImage image;
    std::string message;
    FailsAt stage = FailsAt::Load;
    try {
      image.LoadFromBytes(c.Data.data(), c.Data.size());
      stage = FailsAt::Decode;
      image.Bitmap();
      ADD_FAILURE() << "no error";
      continue;
    } catch (const EJPEG& e) {
      message = e.what();
    }
    EXPECT_EQ(stage, c.Stage);
    EXPECT_FALSE(message.empty());
    EXPECT_NE(message.find(c.MessagePart), std::string::npos) << message;
  }
}

TEST(JPEGImage, AFailedLoadKeepsThePreviousPicture) {
  const auto image = Load(ReadFile("odd.jpg"));
  const Bytes bad = {1, 2, 3};
  EXPECT_THROW(image->LoadFromBytes(bad.data(), bad.size()), EJPEG);
  EXPECT_EQ(image->Width(), 37);
  EXPECT_NO_THROW(image->Bitmap());
}

TEST(JPEGImage, CorruptScanDataDecodesWithoutPrintingWarnings) {
  // libjpeg recovers from damaged entropy-coded data with a warning; warnings stay silent.
  Bytes bytes = ReadFile("baseline.jpg");
  for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 40; ++i) bytes[i] = 0x55;
  const auto image = Load(bytes);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(image->Bitmap());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(image->Bitmap().Width(), 447);
}

}  // namespace
