#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "PosixShell.h"

namespace fs = std::filesystem;

namespace {

class PosixShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/shelltest.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A stub that appends the path it was started by ($0) to `record`, one line a start.
  void MakeStub(const fs::path& where, const fs::path& record) {
    fs::create_directories(where.parent_path());
    std::ofstream(where) << "#!/bin/sh\nprintf '%s\\n' \"$0\" >> '" << record.string() << "'\n";
    fs::permissions(where, fs::perms::owner_all);
  }

  static std::string WaitForLines(const fs::path& record, int lines) {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(record);
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      if (std::count(s.begin(), s.end(), '\n') >= lines) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  static int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream in(entry.path() / "stat");
      std::string line;
      if (!std::getline(in, line)) continue;
      const auto close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 2));
      char state = 0;
      long ppid = 0;
      rest >> state >> ppid;
      if (ppid == ::getpid() && state == 'Z') ++zombies;
    }
    return zombies;
  }

  fs::path root_;
};

}  // namespace

TEST_F(PosixShellTest, ResolvesMissingComponentsCaseInsensitively) {
  fs::create_directories(root_ / "MEDIUM/System/IE");
  std::ofstream(root_ / "MEDIUM/System/IE/IE5SETUP.EXE") << "x";
  std::ofstream(root_ / "MEDIUM/setup.exe") << "x";
  std::ofstream(root_ / "MEDIUM/Twin") << "x";
  std::ofstream(root_ / "MEDIUM/tWIN") << "x";
  const std::string r = root_.string();
  struct Case {
    std::string asked;
    std::string expected;
  };
  const Case cases[] = {
      {r + "/MEDIUM/System/IE/IE5SETUP.EXE", r + "/MEDIUM/System/IE/IE5SETUP.EXE"},
      {r + "/medium/system/ie/ie5setup.exe", r + "/MEDIUM/System/IE/IE5SETUP.EXE"},
      {r + "/MEDIUM//SETUP.EXE", r + "/MEDIUM/setup.exe"},
      {r + "/MEDIUM/system/missing.exe", ""},
      {r + "/MEDIUM/twin", ""},  // two entries match: no guess
      {r + "/MEDIUM/Twin", r + "/MEDIUM/Twin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TPosixShell::ResolveCaseInsensitive(c.asked), c.expected) << c.asked;
}

TEST_F(PosixShellTest, StartsExecutablesByArgumentVectorWhateverTheirNames) {
  const TPosixShell shell;
  const std::string names[] = {
      "with space",
      "quote's",
      "dq\"x",
      "$(touch pwned)",
      "`touch pwned`",
      "semi;colon",
      "amp&er",
      "pi|pe",
      "-leading",
      "new\nline",
      "tab\there",
      "\303\274"
      "ber",
  };
  int index = 0;
  for (const std::string& name : names) {
    const fs::path stub = root_ / name / "setup.exe";
    const fs::path record = root_ / ("record" + std::to_string(index++) + ".txt");
    MakeStub(stub, record);
    ASSERT_TRUE(shell.Open(stub.string())) << name;
    // The stub saw exactly the path it was started by.
    EXPECT_EQ(
        WaitForLines(record, 1 + static_cast<int>(std::count(name.begin(), name.end(), '\n'))),
        stub.string() + "\n")
        << name;
  }
  EXPECT_FALSE(fs::exists(root_ / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(PosixShellTest, NonExecutableFilesGoToTheDesktopOpener) {
  const fs::path bin = root_ / "bin";
  const fs::path record = root_ / "opened.txt";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string()
                                  << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::ofstream(root_ / "readme.txt") << "hello";
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  const bool opened = TPosixShell().Open((root_ / "README.TXT").string());
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(WaitForLines(record, 1), (root_ / "readme.txt").string() + "\n");
}

namespace {

// The smallest file every tool takes for a Windows program: a DOS header whose e_lfanew points
// at the "PE\0\0" signature and an i386 file header behind it.
std::string MinimalPe() {
  std::string pe(0x40 + 4 + 20, '\0');
  pe[0] = 'M';
  pe[1] = 'Z';
  pe[0x3c] = 0x40;
  pe.replace(0x40, 4, std::string("PE\0\0", 4));
  pe[0x44] = 0x4c;  // IMAGE_FILE_MACHINE_I386, little-endian
  pe[0x45] = 0x01;
  return pe;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A file on a medium carries execute bits whether or not Linux can run it (discs without Unix
// attributes show every file so): what is started is decided by its first bytes.
TEST_F(PosixShellTest, StartsNativeProgramsAndHandsEveryOtherFileToTheOpener) {
  const fs::path bin = root_ / "bin";
  const fs::path opened = root_ / "opened.txt";
  const fs::path started = root_ / "started.txt";
  fs::create_directories(bin);
  // Records its whole argument vector, one line per call: the count, then each argument.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do "
                                     "printf ' [%s]' \"$a\"; done; echo; } >> '"
                                  << opened.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::ifstream stubIn(STUB_INSTALLER, std::ios::binary);
  std::stringstream elf;
  elf << stubIn.rdbuf();
  ASSERT_EQ(elf.str().compare(0, 4, "\177ELF"), 0);
  const std::string script = "#!/bin/sh\nprintf '%s\\0' \"$0\" >> \"$TAVRINOR_STUB_RECORD\"\n";

  enum Route { kStarted, kOpened };
  struct Case {
    const char* name;
    std::string content;
    fs::perms mode;
    Route route;
  };
  const auto r_x = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const auto r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const Case cases[] = {
      {"setup.exe", MinimalPe(), r_x, kOpened},  // 0555: a Windows installer from a disc
      {"dx81.exe", MinimalPe(), r, kOpened},     // 0444
      {"dx80a.exe", MinimalPe(), r_x | fs::perms::owner_write, kOpened},  // 0755
      {"native", elf.str(), r_x, kStarted},
      {"native-no-x", elf.str(), r, kOpened},
      {"script.sh", script, r_x, kStarted},
      {"plain.txt", "no interpreter line\n", r_x, kOpened},
      {"empty", "", r_x, kOpened},
  };

  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  ::setenv("TAVRINOR_STUB_RECORD", started.c_str(), 1);
  const TPosixShell shell;
  std::string expectOpened;
  std::string expectStarted;
  int openedLines = 0;
  for (const Case& c : cases) {
    const fs::path file = root_ / "medium" / c.name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << c.content;
    fs::permissions(file, c.mode);
    EXPECT_TRUE(shell.Open(file.string())) << c.name;
    if (c.route == kOpened) {
      expectOpened += "1 [" + file.string() + "]\n";
      EXPECT_EQ(WaitForLines(opened, ++openedLines), expectOpened) << c.name;
    } else {
      expectStarted += file.string() + std::string(1, '\0');
      for (int i = 0; i < 500 && FileText(started).size() < expectStarted.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(FileText(started), expectStarted) << c.name;
    }
  }
  ::unsetenv("TAVRINOR_STUB_RECORD");
  ::setenv("PATH", oldPath.c_str(), 1);
  // Nothing went the other way in the meantime.
  EXPECT_EQ(FileText(opened), expectOpened);
  EXPECT_EQ(FileText(started), expectStarted);
}

TEST_F(PosixShellTest, MissingTargetsStartNothingAndChildrenNeverStayZombies) {
  const TPosixShell shell;
  EXPECT_FALSE(shell.Open((root_ / "nothing/here.exe").string()));
  const fs::path record = root_ / "record.txt";
  const fs::path stub = root_ / "stub.exe";
  MakeStub(stub, record);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(shell.Open(stub.string()));
  ASSERT_FALSE(WaitForLines(record, 20).empty());
  int zombies = -1;
  for (int i = 0; i < 200 && zombies != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = ZombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

TEST(PosixShellPath, ProgramPathIsThisTestBinary) {
  const std::string path = TPosixShell::ProgramPath();
  EXPECT_EQ(fs::path(path).filename(), "posix_shell_test");
  EXPECT_TRUE(fs::exists(path));
}
