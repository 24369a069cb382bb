// Clicks on the links and on "Installation starten": one shell request per click with the
// path beside the launcher, and nothing for every other kind of press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Form.h"
#include "LauncherDescription.h"
#include "LauncherRun.h"
#include "ReferenceGlyphs.h"
#include "start_main.h"

namespace {

// The six controls that open a file, in the order the tests click them, and what each requests
// for a launcher at E:\launcher.exe and at E:\cd\launcher.exe: the program directory, which
// ends with its backslash, then the stored path, which begins with one.
struct TLaunch {
  const char* Name;
  const char* AtRoot;
  const char* InFolder;
};

const TLaunch kLaunches[] = {
    {"bInstallationStarten", R"(E:\\setup.exe)", R"(E:\cd\\setup.exe)"},
    {"lDirectX1", R"(E:\\system\dx80a.exe)", R"(E:\cd\\system\dx80a.exe)"},
    {"lDirectX2", R"(E:\\system\dx81.exe)", R"(E:\cd\\system\dx81.exe)"},
    {"lDirectX3", R"(E:\\system\dx81nt.exe)", R"(E:\cd\\system\dx81nt.exe)"},
    {"lFontsupdate", R"(E:\\system\offttupd.exe)", R"(E:\cd\\system\offttupd.exe)"},
    {"lIE", R"(E:\\system\ie\ie5setup.exe)", R"(E:\cd\\system\ie\ie5setup.exe)"},
};

// The control's rectangle in the window, from its description.
TRect RectOf(const std::string& name, TFontEngine& engine) {
  for (const TButtonSpec& button : kButtons)
    if (name == button.Name) return ButtonRect(button);
  for (const TLabelSpec& label : kLabels)
    if (name == label.Name) return LabelRect(label, engine);
  ADD_FAILURE() << "no control " << name;
  return {};
}

class LauncherLinks : public ::testing::Test {
 protected:
  TReferenceGlyphs engine;  // label extents from FreeType itself
  TRect Rect(const std::string& name) { return RectOf(name, engine); }
  TPoint Centre(const std::string& name) { return CentreOf(Rect(name)); }
};

}  // namespace

// Two clicks on each control, the first at its top-left pixel and the second at its
// bottom-right one: the whole rectangle counts, and every click makes exactly one request.
TEST_F(LauncherLinks, EachClickRequestsItsPathBesideTheLauncherOnce) {
  struct Case {
    const char* ExeName;
    bool InFolder;
  };
  for (const Case c : {Case{R"(E:\launcher.exe)", false}, Case{R"(E:\cd\launcher.exe)", true}}) {
    SCOPED_TRACE(c.ExeName);
    TLauncherRun run;
    run.Script().SetExeName(c.ExeName);
    run.Script().SetPathDelimiters("\\:");
    std::vector<std::string> expected;
    std::vector<std::size_t> countsAfterClicks;
    for (const TLaunch& launch : kLaunches) {
      const TRect r = Rect(launch.Name);
      for (const TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Bottom - 1}}) {
        run.Script().ClickAt(p.X, p.Y);
        run.Script().Call([&] { countsAfterClicks.push_back(run.Requests().size()); });
        expected.push_back(c.InFolder ? launch.InFolder : launch.AtRoot);
      }
    }
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Requests(), expected);
    ASSERT_EQ(countsAfterClicks.size(), expected.size());
    for (std::size_t i = 0; i < countsAfterClicks.size(); ++i)
      EXPECT_EQ(countsAfterClicks[i], i + 1) << "after click " << i + 1;
    EXPECT_TRUE(run.Journal().MessageBoxes.empty());
  }
}

// The second press of a double click is no click: a double click opens the file once.
TEST_F(LauncherLinks, DoubleClickRequestsOnce) {
  TLauncherRun run;
  std::vector<std::string> expected;
  for (const TLaunch& launch : kLaunches) {
    const TPoint p = Centre(launch.Name);
    run.Script().MoveTo(p.X, p.Y);
    run.Script().Press();
    run.Script().Release();
    run.Script().DoublePress();
    run.Script().Release();
    expected.push_back(launch.AtRoot);
  }
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Requests(), expected);
}

// Headings, the picture, other buttons than the left one, and presses and releases that do not
// both fall on the same control request nothing, and the launcher stays as it was.
TEST_F(LauncherLinks, PressesThatAreNoClickRequestNothing) {
  const TPoint picture{200, 100};
  const TRect label1 = Rect("Label1");
  const TRect label3 = Rect("Label3");
  struct Case {
    const char* What;
    std::function<void(THeadlessBackend&)> Script;
  };
  const Case cases[] = {
      {"click on the heading DirectX:",
       [&](THeadlessBackend& s) { s.ClickAt(label1.Left + 1, label1.Top + 1); }},
      {"click on the heading Updates:",
       [&](THeadlessBackend& s) {
         const TPoint p = CentreOf(label3);
         s.ClickAt(p.X, p.Y);
       }},
      {"click on the picture", [&](THeadlessBackend& s) { s.ClickAt(picture.X, picture.Y); }},
      {"double click on the picture",
       [&](THeadlessBackend& s) {
         s.ClickAt(picture.X, picture.Y);
         s.DoublePress();
         s.Release();
       }},
      {"right click on a link",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("lIE");
         s.MoveTo(p.X, p.Y);
         s.Press(mbRight);
         s.Release(mbRight);
       }},
      {"middle click on a link",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("lDirectX1");
         s.MoveTo(p.X, p.Y);
         s.Press(mbMiddle);
         s.Release(mbMiddle);
       }},
      {"right click on Installation starten",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("bInstallationStarten");
         s.MoveTo(p.X, p.Y);
         s.Press(mbRight);
         s.Release(mbRight);
       }},
      {"press on a link, release on the picture",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("lDirectX2");
         s.MoveTo(p.X, p.Y);
         s.Press();
         s.MoveTo(picture.X, picture.Y);
         s.Release();
       }},
      {"press on a link, release just right of it",
       [&](THeadlessBackend& s) {
         const TRect r = Rect("lFontsupdate");
         s.MoveTo(r.Left, r.Top);
         s.Press();
         s.MoveTo(r.Right, r.Top);
         s.Release();
       }},
      {"press on a link, release outside the window",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("lDirectX3");
         s.MoveTo(p.X, p.Y);
         s.Press();
         s.MoveOutside();
         s.Release();
       }},
      {"press on the picture, release on a link",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("lDirectX3");
         s.MoveTo(picture.X, picture.Y);
         s.Press();
         s.MoveTo(p.X, p.Y);
         s.Release();
       }},
      {"press on Installation starten, release on the picture",
       [&](THeadlessBackend& s) {
         const TPoint p = Centre("bInstallationStarten");
         s.MoveTo(p.X, p.Y);
         s.Press();
         s.MoveTo(picture.X, picture.Y);
         s.Release();
       }},
      {"press on a link, release on another link",
       [&](THeadlessBackend& s) {
         const TPoint from = Centre("lDirectX1");
         const TPoint to = Centre("lDirectX2");
         s.MoveTo(from.X, from.Y);
         s.Press();
         s.MoveTo(to.X, to.Y);
         s.Release();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TLauncherRun run;
    c.Script(run.Script());
    bool stillUp = false;
    run.Script().Call([&] { stillUp = MainForm != nullptr && MainForm->Showing(); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(run.Requests().empty()) << run.Requests().front();
    EXPECT_TRUE(stillUp);
    EXPECT_TRUE(run.Journal().MessageBoxes.empty());
  }
}

// Nothing is remembered between clicks: every click works the program directory out anew
// from the program's own path, so a changed path shows in the very next request.
TEST_F(LauncherLinks, TheProgramDirectoryIsWorkedOutOnEveryClick) {
  TLauncherRun run;
  const TPoint p = Centre("bInstallationStarten");
  run.Script().ClickAt(p.X, p.Y);
  run.Script().Call([&] { run.Script().SetExeName(R"(F:\other\launcher.exe)"); });
  run.Script().ClickAt(p.X, p.Y);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Requests(),
            (std::vector<std::string>{R"(E:\\setup.exe)", R"(F:\other\\setup.exe)"}));
}

// In a double-byte code page a backslash code that is the second byte of a character is no
// separator. Shift-JIS: lead bytes 0x81 to 0x9F and 0xE0 to 0xFC; the characters 0x95 0x5C
// and 0x83 0x5C (octal \225\134 and \203\134 below) end in the backslash's code.
TEST_F(LauncherLinks, DoubleByteCharactersInTheProgramPath) {
  const auto shiftJis = [](unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  };
  struct Case {
    const char* What;
    std::string ExeName;
    bool DoubleByte;
    std::string Expected;
  };
  const Case cases[] = {
      {"folder name ending in 0x95 0x5C", "E:\\\225\134\\launcher.exe", true,
       "E:\\\225\134\\\\setup.exe"},
      {"file name starting with 0x83 0x5C", "E:\\cd\\\203\134launch.exe", true,
       "E:\\cd\\\\setup.exe"},
      {"trail byte 0x83 before a real separator", "E:\\\225\203\\launcher.exe", true,
       "E:\\\225\203\\\\setup.exe"},
      {"the same bytes in a Western code page", "E:\\cd\\\203\134launch.exe", false,
       "E:\\cd\\\203\\\\setup.exe"},
  };
  const TPoint p = Centre("bInstallationStarten");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TLauncherRun run;
    run.Script().SetExeName(c.ExeName);
    if (c.DoubleByte) run.Script().SetLeadByteTest(shiftJis);
    run.Script().ClickAt(p.X, p.Y);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Requests(), std::vector<std::string>{c.Expected});
  }
}

// With the Linux desktop's delimiter the stored backslashes become slashes; the program
// directory stays byte for byte, spaces and backslashes in its names included, and the doubled
// separator is kept.
TEST_F(LauncherLinks, LinuxPathsFollowTheSameRule) {
  const struct {
    const char* ExeName;
    const char* Folder;
  } cases[] = {{"/media/CD ROM/launcher", "/media/CD ROM/"},
               {"/media/a\\b/launcher", "/media/a\\b/"}};
  for (const auto& c : cases) {
    TLauncherRun run;
    run.Script().SetExeName(c.ExeName);
    run.Script().SetPathDelimiters("/");
    for (const char* name : {"lIE", "bInstallationStarten"}) {
      const TPoint p = Centre(name);
      run.Script().ClickAt(p.X, p.Y);
    }
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Requests(),
              (std::vector<std::string>{std::string(c.Folder) + "/system/ie/ie5setup.exe",
                                        std::string(c.Folder) + "/setup.exe"}))
        << c.ExeName;
  }
}
