// The publisher's artwork: what the checker refuses and why, and what the import writes in place
// of the generated files. Every file here is made by artfix, apart from the code under test.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ArtworkFixtures.h"
#include "ArtworkImport.h"

namespace {
namespace fs = std::filesystem;
using artfix::Bytes;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScopedFolder {
 public:
  ScopedFolder() {
    std::string pattern = (fs::temp_directory_path() / "artimport-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScopedFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScopedFolder(const ScopedFolder&) = delete;
  ScopedFolder& operator=(const ScopedFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

Bytes Strip(void (*change)(Bytes& rgba)) {
  Bytes rgba = artfix::StripRgba();
  change(rgba);
  return artfix::PngRgba(60, 80, rgba);
}

std::uint8_t* At(Bytes& rgba, int x, int y) {
  return &rgba[(static_cast<std::size_t>(y) * 60 + x) * 4];
}

Bytes Truncated(Bytes bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// Decodes a PNG the import wrote, as RGBA.
std::vector<std::uint8_t> ReadPng(const fs::path& path, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
  return out;
}

struct FileCase {
  const char* Name;
  Bytes File;
  const char* Expected;  // a part of the refusal, or "" for a file the window can use
};

TEST(ArtworkCheck, PictureNeedsA447By410ColourJpegDecodedToTheEnd) {
  const FileCase cases[] = {
      {"baseline", artfix::Jpeg(447, 410, 3, false), ""},
      {"progressive", artfix::Jpeg(447, 410, 3, true), ""},
      {"greyscale", artfix::Jpeg(447, 410, 1, false), "is a greyscale picture"},
      {"cmyk", artfix::Jpeg(447, 410, 4, false), "is a CMYK picture"},
      {"wider", artfix::Jpeg(448, 410, 3, false),
       "is 448 x 410 pixels; the window needs 447 x 410"},
      {"lower", artfix::Jpeg(447, 409, 3, false), "is 447 x 409 pixels"},
      {"truncated", Truncated(artfix::Jpeg(447, 410, 3, false)), "is truncated or damaged"},
      {"truncated progressive", Truncated(artfix::Jpeg(447, 410, 3, true)),
       "is truncated or damaged"},
      {"a PNG", artfix::PngRgba(60, 80, artfix::StripRgba()), "is not a JPEG picture"},
      {"empty", Bytes{}, "is not a JPEG picture"},
  };
  for (const FileCase& c : cases) {
    const std::string what = TArtworkImport::CheckPicture(c.File);
    if (*c.Expected == '\0')
      EXPECT_EQ(what, "") << c.Name;
    else
      EXPECT_NE(what.find(c.Expected), std::string::npos) << c.Name << ": " << what;
  }
}

TEST(ArtworkCheck, StripNeedsFourBandsAndA1BitAlpha) {
  const FileCase cases[] = {
      {"the test strip", artfix::PngRgba(60, 80, artfix::StripRgba()), ""},
      {"all opaque", Strip([](Bytes& p) {
         for (std::size_t i = 3; i < p.size(); i += 4) p[i] = 255;
       }),
       ""},
      {"half-transparent", Strip([](Bytes& p) { At(p, 37, 52)[3] = 128; }),
       "has pixel (37, 52) half-transparent (alpha 128)"},
      {"almost opaque", Strip([](Bytes& p) { At(p, 0, 79)[3] = 254; }),
       "has pixel (0, 79) half-transparent (alpha 254)"},
      {"empty band", Strip([](Bytes& p) {
         for (int y = 40; y < 60; ++y)
           for (int x = 0; x < 60; ++x) At(p, x, y)[3] = 0;
       }),
       "has no opaque pixel in band 2 (rows 40 to 59, the pressed look)"},
      {"see-through middle", Strip([](Bytes& p) { At(p, 17, 30)[3] = 0; }),
       "has pixel (17, 30) see-through"},
      {"key colour", Strip([](Bytes& p) {
         auto* q = At(p, 30, 65);
         q[0] = 70, q[1] = 95, q[2] = 135;
       }),
       "has pixel (30, 65) in RGB (70, 95, 135)"},
      {"key colour see-through", Strip([](Bytes& p) {
         auto* q = At(p, 0, 0);
         q[0] = 70, q[1] = 95, q[2] = 135;
       }),
       ""},
      {"too small", artfix::PngRgba(60, 79, Bytes(60 * 79 * 4, 255)),
       "is 60 x 79 pixels; the buttons need 60 x 80"},
      {"a JPEG", artfix::Jpeg(60, 80, 3, false), "is not a PNG image"},
  };
  for (const FileCase& c : cases) {
    const std::string what = TArtworkImport::CheckStrip(c.File);
    if (*c.Expected == '\0')
      EXPECT_EQ(what, "") << c.Name;
    else
      EXPECT_NE(what.find(c.Expected), std::string::npos) << c.Name << ": " << what;
  }
}

TEST(ArtworkCheck, IconNeedsUncompressed16And32) {
  Bytes lying = artfix::Ico({{16, 8}, {32, 24}});
  lying[6 + 16 + 8] = 0xFF;  // the second image's size reaches past the end
  const FileCase cases[] = {
      {"16 and 32", artfix::Ico({{16, 8}, {32, 24}}), ""},
      {"with 48 at 32 bits", artfix::Ico({{48, 32}, {32, 32}, {16, 24}}), ""},
      {"no 16", artfix::Ico({{32, 8}, {48, 24}}),
       "holds no 16 x 16 image (it holds 32 x 32, 48 x 48)"},
      {"no 32", artfix::Ico({{16, 8}}), "holds no 32 x 32 image"},
      {"a PNG image", artfix::Ico({{16, 8}, {32, 32, true}}),
       "holds image 2 (32 x 32) PNG-compressed"},
      {"a PNG image of 256", artfix::Ico({{16, 8}, {32, 8}, {256, 32, true}}),
       "holds image 3 (256 x 256) PNG-compressed"},
      {"truncated", Truncated(artfix::Ico({{16, 8}, {32, 24}})), "is truncated"},
      {"size past the end", lying, "is truncated: image 2 (32 x 32) lies beyond the end"},
      {"a PNG file", artfix::PngRgba(60, 80, artfix::StripRgba()), "is not a Windows icon file"},
  };
  for (const FileCase& c : cases) {
    const std::string what = TArtworkImport::CheckIcon(c.File);
    if (*c.Expected == '\0')
      EXPECT_EQ(what, "") << c.Name;
    else
      EXPECT_NE(what.find(c.Expected), std::string::npos) << c.Name << ": " << what;
  }
}

TEST(ArtworkCheck, FolderNamesEachFileAndWhatIsWrong) {
  ScopedFolder dir;
  const fs::path d = dir.Path();
  // A good picture, a strip of the wrong size, an icon without its 16 x 16 image: two refusals,
  // each naming its file.
  artfix::WriteFile((d / "background.jpg").string(), artfix::Jpeg(447, 410, 3, true));
  artfix::WriteFile((d / "buttons.png").string(), artfix::PngRgba(80, 60, Bytes(80 * 60 * 4, 255)));
  artfix::WriteFile((d / "icon.ico").string(), artfix::Ico({{32, 8}}));
  const auto problems = TArtworkImport::CheckFolder(d.string());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].File, (d / "buttons.png").string());
  EXPECT_EQ(problems[0].What,
            "is 80 x 60 pixels; the buttons need 60 x 80 (four bands of 20 rows)");
  EXPECT_EQ(problems[1].File, (d / "icon.ico").string());
  EXPECT_NE(problems[1].What.find("holds no 16 x 16 image"), std::string::npos);
}

TEST(ArtworkCheck, FolderItselfMustHoldSomethingUsable) {
  ScopedFolder dir;
  const fs::path d = dir.Path();
  struct Case {
    const char* Name;
    fs::path Folder;
    void (*Prepare)(const fs::path&);
    const char* Expected;
  };
  const Case cases[] = {
      {"missing", d / "nothing", [](const fs::path&) {}, "is not a folder"},
      {"a file", d / "file", [](const fs::path& p) { artfix::WriteFile(p.string(), {1}); },
       "is not a folder"},
      {"empty", d / "empty", [](const fs::path& p) { fs::create_directory(p); },
       "holds none of background.jpg, buttons.png, icon.ico"},
      {"name in the wrong case", d / "case",
       [](const fs::path& p) {
         fs::create_directory(p);
         artfix::WriteFile((p / "Background.JPG").string(), artfix::Jpeg(447, 410, 3, false));
       },
       "Background.JPG is named in the wrong case: the name must be background.jpg"},
      {"a folder in a file's place", d / "folder",
       [](const fs::path& p) { fs::create_directories(p / "icon.ico"); }, "is not a regular file"},
  };
  for (const Case& c : cases) {
    c.Prepare(c.Folder);
    const auto problems = TArtworkImport::CheckFolder(c.Folder.string());
    ASSERT_EQ(problems.size(), 1u) << c.Name;
    const std::string line = problems[0].File + " " + problems[0].What;
    EXPECT_NE(line.find(c.Expected), std::string::npos) << c.Name << ": " << line;
  }
  // Permissions bind only a user without the capability to override them.
  if (geteuid() != 0) {
    const fs::path locked = d / "locked";
    fs::create_directory(locked);
    artfix::WriteFile((locked / "buttons.png").string(),
                      artfix::PngRgba(60, 80, artfix::StripRgba()));
    fs::permissions(locked, fs::perms::none);
    const auto problems = TArtworkImport::CheckFolder(locked.string());
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].File, locked.string());
    EXPECT_NE(problems[0].What.find("cannot be read"), std::string::npos) << problems[0].What;
  }
}

// The import puts each given file in the form the build embeds, and keeps the generated rest.
TEST(ArtworkImport, GivenFilesReplaceTheirGeneratedFormsOnly) {
  ScopedFolder given, out;
  const Bytes picture = artfix::Jpeg(447, 410, 3, true);
  artfix::WriteFile((given.Path() / "background.jpg").string(), picture);
  artfix::WriteFile((given.Path() / "buttons.png").string(),
                    artfix::PngRgba(60, 80, artfix::StripRgba()));
  TArtworkImport::Import(given.Path().string(), TAVRINOR_GENERATED_ARTWORK_DIR,
                         out.Path().string());

  EXPECT_EQ(ReadFile(out.Path() / "background.jpg"), picture);
  // No icon was given: the generated one, in all its forms.
  for (const char* name : {"icon.ico", "icon.png", "icon.bgra"})
    EXPECT_EQ(ReadFile(out.Path() / name),
              ReadFile(fs::path(TAVRINOR_GENERATED_ARTWORK_DIR) / name))
        << name;

  int w = 0, h = 0, mw = 0, mh = 0;
  const auto colour = ReadPng(out.Path() / "skin-strip.png", w, h);
  const auto mask = ReadPng(out.Path() / "skin-strip-mask.png", mw, mh);
  ASSERT_EQ(w, 60);
  ASSERT_EQ(h, 80);
  ASSERT_EQ(mw, 60);
  ASSERT_EQ(mh, 80);
  const Bytes bgr = ReadFile(out.Path() / "skin-strip.bgr");
  const Bytes pbm = ReadFile(out.Path() / "skin-strip-mask.pbm");
  const std::string head = "P4\n60 80\n";
  ASSERT_EQ(bgr.size(), 60u * 80u * 3u);
  ASSERT_EQ(pbm.size(), head.size() + 8u * 80u);
  EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + static_cast<long>(head.size())), head);
  int seeThrough = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool clear = artfix::StripSeeThrough(x, y);
      seeThrough += clear;
      const artfix::Rgb c = clear ? artfix::Rgb{0, 0, 0} : artfix::StripColour(x, y);
      const std::size_t i = static_cast<std::size_t>(y) * 60 + x;
      ASSERT_EQ(colour[i * 4], c.R) << x << "," << y;
      ASSERT_EQ(colour[i * 4 + 1], c.G) << x << "," << y;
      ASSERT_EQ(colour[i * 4 + 2], c.B) << x << "," << y;
      ASSERT_EQ(mask[i * 4], clear ? 255 : 0) << x << "," << y;
      ASSERT_EQ(bgr[i * 3], c.B);
      ASSERT_EQ(bgr[i * 3 + 2], c.R);
      const bool bit =
          (pbm[head.size() + static_cast<std::size_t>(y) * 8 + x / 8] >> (7 - x % 8)) & 1;
      ASSERT_EQ(bit, !clear) << x << "," << y;
    }
  EXPECT_EQ(seeThrough, 4 * (4 * 6 + 4));  // per band: four cut corners and the notch
}

TEST(ArtworkImport, IconIsKeptWholeAndIts32By32ImageDecoded) {
  struct Case {
    const char* Name;
    std::vector<artfix::IconImage> Images;
  };
  // The 32 x 32 image at 8 bits, at 24 bits with the AND mask, at 32 bits with alpha, and among
  // other sizes listed first.
  const Case cases[] = {
      {"24-bit", {{16, 8}, {32, 24}}},
      {"32-bit", {{16, 8}, {32, 32}}},
      {"48 first", {{48, 32}, {16, 24}, {32, 24}}},
  };
  for (const Case& c : cases) {
    ScopedFolder given, out;
    const Bytes ico = artfix::Ico(c.Images);
    artfix::WriteFile((given.Path() / "icon.ico").string(), ico);
    TArtworkImport::Import(given.Path().string(), TAVRINOR_GENERATED_ARTWORK_DIR,
                           out.Path().string());
    EXPECT_EQ(ReadFile(out.Path() / "icon.ico"), ico) << c.Name;
    EXPECT_EQ(ReadFile(out.Path() / "background.jpg"),
              ReadFile(fs::path(TAVRINOR_GENERATED_ARTWORK_DIR) / "background.jpg"));
    int w = 0, h = 0;
    const auto png = ReadPng(out.Path() / "icon.png", w, h);
    const Bytes bgra = ReadFile(out.Path() / "icon.bgra");
    ASSERT_EQ(w, 32) << c.Name;
    ASSERT_EQ(h, 32) << c.Name;
    ASSERT_EQ(bgra.size(), 32u * 32u * 4u);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool clear = artfix::IconClear(32, x, y);
        const artfix::Rgb e = clear ? artfix::Rgb{0, 0, 0} : artfix::IconColour(32, x, y);
        const std::size_t i = (static_cast<std::size_t>(y) * 32 + x) * 4;
        ASSERT_EQ(png[i + 3], clear ? 0 : 255) << c.Name << " " << x << "," << y;
        ASSERT_EQ(png[i], e.R) << c.Name << " " << x << "," << y;
        ASSERT_EQ(png[i + 1], e.G) << c.Name << " " << x << "," << y;
        ASSERT_EQ(png[i + 2], e.B) << c.Name << " " << x << "," << y;
        ASSERT_EQ(bgra[i], e.B);
        ASSERT_EQ(bgra[i + 2], e.R);
        ASSERT_EQ(bgra[i + 3], clear ? 0 : 255);
      }
  }
}

TEST(ArtworkImport, RefusalWritesNothing) {
  ScopedFolder given, out;
  artfix::WriteFile((given.Path() / "background.jpg").string(), artfix::Jpeg(447, 410, 1, false));
  const fs::path target = out.Path() / "artwork";
  try {
    TArtworkImport::Import(given.Path().string(), TAVRINOR_GENERATED_ARTWORK_DIR, target.string());
    ADD_FAILURE() << "a greyscale picture was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("background.jpg is a greyscale picture"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
