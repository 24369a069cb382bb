// The faces a medium carries beside the launcher: taken before the desktop's own, found with
// FreeType alone, and drawing exactly what the desktop's copies of the same files draw.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FontTestSupport.h"
#include "FreeTypeFontEngine.h"

namespace fs = std::filesystem;

namespace {

class MediumFaceFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mediumfaces.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fonts_ = root_ / "fonts";
    fs::create_directories(fonts_);
    // Names as a disc without Rock Ridge shows them: case does not identify a face.
    fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                  fonts_ / "LIBERATIONSANS-REGULAR.TTF");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                  fonts_ / "DejaVuSans-Bold.ttf");
    fs::copy_file("/usr/share/wine/fonts/sserife.fon", fonts_ / "sserife.fon");
    // Neither a font nor harmful.
    std::ofstream(fonts_ / "broken.ttf") << "not a font";
    std::ofstream(fonts_ / "LiberationSans.copyright") << "text";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  fs::path fonts_;
};

struct TCaption {
  const char* Name;
  TFont (*Font)();
  const char* Text;
  const char* File;  // in the medium's folder
};

const TCaption kCaptions[] = {
    {"heading", HeadingFont, "DirectX:", "DejaVuSans-Bold.ttf"},
    {"link", LinkFont, "f\374r Win98/Me", "LIBERATIONSANS-REGULAR.TTF"},
    {"button", ButtonFont, "Installation starten", "sserife.fon"},
};

}  // namespace

TEST_F(MediumFaceFolderTest, CaptionsComeFromTheMediumAndDrawAsTheDesktopsCopies) {
  TFreeTypeFontEngine medium(TFreeTypeFontEngine::DefaultBitmapFolder(), fonts_.string());
  for (const TCaption& c : kCaptions) {
    const TFaceDescription face = medium.Describe(c.Font());
    EXPECT_EQ(fs::path(face.File), fonts_ / c.File) << c.Name;
    EXPECT_FALSE(face.SyntheticBold) << c.Name;
    // The same file under /usr/share draws the same pixels at the same extent.
    const TTextExtent extent = medium.Measure(c.Font(), c.Text);
    const TTextExtent desktop = Engine().Measure(c.Font(), c.Text);
    EXPECT_EQ(extent.Width, desktop.Width) << c.Name;
    EXPECT_EQ(extent.Height, desktop.Height) << c.Name;
    TBitmap ours = FilledBitmap(extent.Width + 4, extent.Height + 4, kBackground);
    TBitmap theirs = FilledBitmap(extent.Width + 4, extent.Height + 4, kBackground);
    const TRect clip{0, 0, extent.Width + 4, extent.Height + 4};
    medium.Draw(c.Font(), c.Text, ours, 2, 2, clip, kGold);
    Engine().Draw(c.Font(), c.Text, theirs, 2, 2, clip, kGold);
    const auto drawn = ChangedPixels(ours, kBackground);
    EXPECT_FALSE(drawn.empty()) << c.Name;
    const auto expected = ChangedPixels(theirs, kBackground);
    ASSERT_EQ(drawn.size(), expected.size()) << c.Name;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].X, expected[i].X) << c.Name;
      EXPECT_EQ(drawn[i].Y, expected[i].Y) << c.Name;
      EXPECT_EQ(drawn[i].Color, expected[i].Color) << c.Name;
    }
  }
}

// Names and styles the medium lacks still come from the desktop, and a missing folder is no
// fault: the everyday build runs without one.
TEST_F(MediumFaceFolderTest, WhatTheMediumLacksComesFromTheDesktop) {
  TFreeTypeFontEngine medium(TFreeTypeFontEngine::DefaultBitmapFolder(), fonts_.string());
  const TFont regularVerdana = MakeFont("Verdana", -11);
  EXPECT_EQ(medium.Describe(regularVerdana).File, Engine().Describe(regularVerdana).File);
  const TFont courier = MakeFont("Courier New", -12);
  EXPECT_EQ(medium.Describe(courier).File, Engine().Describe(courier).File);

  TFreeTypeFontEngine none(TFreeTypeFontEngine::DefaultBitmapFolder(),
                           (root_ / "no such folder").string());
  for (const TCaption& c : kCaptions)
    EXPECT_EQ(none.Describe(c.Font()).File, Engine().Describe(c.Font()).File) << c.Name;
}
