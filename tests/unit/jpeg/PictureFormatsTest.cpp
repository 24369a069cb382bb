#include <gtest/gtest.h>

#include "Exceptions.h"
#include "JPEGImage.h"
#include "PictureFormats.h"

namespace {

TEST(PictureFormats, JpegRegistersBothExtensionsUnderOneClass) {
  TPictureFormats formats;
  EXPECT_FALSE(formats.IsRegistered("TJPEGImage"));
  TJPEGImage::Register(formats);
  for (const char* ext : {"jpeg", "jpg", ".JPG", "JpEg"}) {
    const TPictureFormats::Format* f = formats.FindByExtension(ext);
    ASSERT_NE(f, nullptr) << ext;
    EXPECT_EQ(f->ClassName, "TJPEGImage");
    EXPECT_EQ(f->Description, "JPEG-Grafikdatei");
  }
  EXPECT_EQ(formats.Formats().size(), 2u);
  EXPECT_EQ(formats.FindByExtension("bmp"), nullptr);
  EXPECT_TRUE(formats.IsRegistered("TJPEGImage"));
}

TEST(PictureFormats, CreatesAnEmptyGraphicByClassName) {
  TPictureFormats formats;
  TJPEGImage::Register(formats);
  const std::unique_ptr<TGraphic> graphic = formats.Create("TJPEGImage");
  ASSERT_NE(graphic, nullptr);
  EXPECT_NE(dynamic_cast<TJPEGImage*>(graphic.get()), nullptr);
  EXPECT_TRUE(graphic->Empty());
  EXPECT_EQ(formats.Create("TBitmap"), nullptr);
  EXPECT_EQ(formats.Create("tjpegimage"), nullptr);  // class names are exact
}

TEST(PictureFormats, UnregisterForgetsEveryExtensionOfTheClass) {
  TPictureFormats formats;
  TJPEGImage::Register(formats);
  TJPEGImage::Unregister(formats);
  EXPECT_FALSE(formats.IsRegistered("TJPEGImage"));
  EXPECT_EQ(formats.FindByExtension("jpg"), nullptr);
  EXPECT_EQ(formats.Create("TJPEGImage"), nullptr);
}

TEST(PictureFormats, ANewerRegistrationTakesOverAnExtension) {
  TPictureFormats formats;
  TJPEGImage::Register(formats);
  formats.Register("jpg", "Andere", "TOther", [] { return std::unique_ptr<TGraphic>(); });
  EXPECT_EQ(formats.FindByExtension("jpg")->ClassName, "TOther");
  EXPECT_EQ(formats.FindByExtension("jpeg")->ClassName, "TJPEGImage");
}

TEST(PictureFormats, IncompleteRegistrationsAreRefused) {
  TPictureFormats formats;
  const auto make = [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); };
  EXPECT_THROW(formats.Register("", "x", "TJPEGImage", make), Exception);
  EXPECT_THROW(formats.Register(".", "x", "TJPEGImage", make), Exception);
  EXPECT_THROW(formats.Register("jpg", "x", "", make), Exception);
  EXPECT_THROW(formats.Register("jpg", "x", "TJPEGImage", nullptr), Exception);
  EXPECT_TRUE(formats.Formats().empty());
}

}  // namespace
