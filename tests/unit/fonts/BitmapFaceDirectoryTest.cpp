#include "BitmapFaceDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include FT_WINFONTS_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "FaceLocator.h"
#include "FreeTypeLibrary.h"

namespace fs = std::filesystem;

namespace {
auto Tied(const TBitmapStrike& s) {
  return std::tie(s.Path, s.Index, s.Family, s.CellHeight, s.InternalLeading, s.Bold, s.Italic);
}

// The strikes of `family` in `folder` found the plain way: every file FreeType opens by
// itself, whatever driver takes it, every face of it, the ANSI ones kept.
std::vector<TBitmapStrike> StrikesByProbing(FT_Library library, const std::string& folder,
                                            const std::string& family) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".fon") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<TBitmapStrike> strikes;
  for (const std::string& file : files) {
    for (long index = 0, count = 1; index < count; ++index) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, file.c_str(), index, &face) != 0) break;
      count = face->num_faces;
      FT_WinFNT_HeaderRec header;
      if (face->family_name != nullptr && family == face->family_name &&
          FT_Get_WinFNT_Header(face, &header) == 0 && header.charset == FT_WinFNT_ID_CP1252) {
        strikes.push_back({file, static_cast<int>(index), face->family_name, header.pixel_height,
                           header.internal_leading, header.weight >= 600, header.italic != 0});
      }
      FT_Done_Face(face);
    }
  }
  return strikes;
}

void ExpectSameStrikes(const std::vector<TBitmapStrike>& actual,
                       const std::vector<TBitmapStrike>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(Tied(actual[i]), Tied(expected[i])) << actual[i].Path << " #" << actual[i].Index;
  }
}

class BitmapFaceDirectoryTest : public ::testing::Test {
 protected:
  TFreeTypeLibrary library_;
};

TEST_F(BitmapFaceDirectoryTest, WineFolderGivesEveryAnsiStrikeOfTheFamily) {
  const std::string folder = TFaceLocator::DefaultBitmapFolder;
  TBitmapFaceDirectory directory(folder);
  for (const char* family : {"MS Sans Serif", "Small Fonts", "Courier", "System"}) {
    SCOPED_TRACE(family);
    ExpectSameStrikes(directory.Strikes(library_.Handle(), family),
                      StrikesByProbing(library_.Handle(), folder, family));
  }
  // MS Sans Serif at the least: sserife.fon's strikes, the 13-pixel cell among them.
  const std::vector<TBitmapStrike> sansSerif = directory.Strikes(library_.Handle(), "ms sansserif");
  ASSERT_FALSE(sansSerif.empty());
  EXPECT_TRUE(std::any_of(sansSerif.begin(), sansSerif.end(),
                          [](const TBitmapStrike& s) { return s.CellHeight == 13; }));
}

// A folder of our own: a real .fon under an upper-case name, an outline font, garbage and an
// empty file dressed up as .fon files, and .fon copies under another extension and under the bare
// name
// ".fon" (a hidden file without extension), and a named pipe called .fon, which must neither
// count nor stall the scan. Named with and without a trailing slash.
TEST_F(BitmapFaceDirectoryTest, OnlyRealWindowsFontFilesCount) {
  char pattern[] = "/tmp/bitmapfaces.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  const fs::path wine = TFaceLocator::DefaultBitmapFolder;
  fs::copy_file(wine / "sserife.fon", folder / "SSERIFE.FON");
  fs::copy_file(wine / "sserife.fon", folder / "sserife.fnt.bak");
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "outline.fon");
  fs::copy_file(wine / "sserife.fon", folder / ".fon");
  { std::ofstream(folder / "garbage.fon") << "MZ not a font at all"; }
  { std::ofstream(folder / "empty.fon"); }
  // FreeType itself would wait on the pipe for ever, so the plain way goes first.
  const std::vector<TBitmapStrike> expected =
      StrikesByProbing(library_.Handle(), folder.string(), "MS Sans Serif");
  ASSERT_EQ(mkfifo((folder / "pipe.fon").c_str(), 0600), 0);

  for (const std::string& name : {folder.string(), folder.string() + "/"}) {
    SCOPED_TRACE(name);
    TBitmapFaceDirectory directory(name);
    const std::vector<TBitmapStrike> strikes =
        directory.Strikes(library_.Handle(), "MS Sans Serif");
    ExpectSameStrikes(strikes, expected);
    ASSERT_FALSE(strikes.empty());
    for (const TBitmapStrike& s : strikes) EXPECT_EQ(s.Path, (folder / "SSERIFE.FON").string());
    EXPECT_TRUE(directory.Strikes(library_.Handle(), "DejaVu Sans").empty());
  }
  fs::remove_all(folder);
}
}  // namespace
