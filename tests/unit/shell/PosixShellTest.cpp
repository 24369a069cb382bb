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
