// The Win32 backend's answers that need no window: the start-up show command (asked of a child
// process started with each), the program's own path, the code page's lead bytes, and the quit
// request through the message queue.

#include "Win32Backend.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "Win32Api.h"

namespace {

constexpr const char kReportFlag[] = "--report-show-command";

// Started with kReportFlag, this program is the child of ShowCommandOfChild and answers with
// the backend's show command as its exit code, before any test runs.
const bool kIsReporter = [] {
  if (std::strstr(GetCommandLineA(), kReportFlag) != nullptr)
    ExitProcess(static_cast<UINT>(TWin32Backend().StartupShowCommand()));
  return false;
}();

// -1 when the child could not be run.
int ShowCommandOfChild(bool giveShowWindow, WORD showWindow) {
  char exe[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string commandLine = std::string("\"") + exe + "\" " + kReportFlag;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  if (giveShowWindow) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showWindow;
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(exe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

struct TShowCase {
  const char* Name;
  bool Given;
  WORD ShowWindow;
  int Expected;
};

class StartupShowCommandTest : public ::testing::TestWithParam<TShowCase> {};

TEST_P(StartupShowCommandTest, ComesFromTheStartupInformation) {
  ASSERT_FALSE(kIsReporter);
  const TShowCase& c = GetParam();
  EXPECT_EQ(ShowCommandOfChild(c.Given, c.ShowWindow), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, StartupShowCommandTest,
                         ::testing::Values(TShowCase{"none_given_is_show_default", false, 0, 10},
                                           TShowCase{"maximised", true, 3, 3},
                                           TShowCase{"minimised_without_activation", true, 7, 7},
                                           TShowCase{"normal", true, 1, 1},
                                           TShowCase{"hidden", true, 0, 0}),
                         [](const ::testing::TestParamInfo<TShowCase>& info) {
                           return std::string(info.param.Name);
                         });

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(Win32Backend, ExeNameIsTheFullPathOfThisProgram) {
  TWin32Backend backend;
  const std::string name = backend.ExeName();
  ASSERT_GT(name.size(), 3u);
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0])));
  EXPECT_EQ(name.substr(1, 2), ":\\");
  const std::string tail = "\\win32_backend_test.exe";
  ASSERT_GE(name.size(), tail.size());
  EXPECT_EQ(Lower(name.substr(name.size() - tail.size())), tail);
  EXPECT_NE(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32Backend, PathsEndFoldersAtBackslashOrColon) {
  TWin32Backend backend;
  EXPECT_EQ(backend.PathDelimiters(), "\\:");
}

TEST(Win32Backend, LeadBytesAreThoseOfTheSystemCodePage) {
  TWin32Backend backend;
  CPINFO info{};
  ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
  for (int byte = 0; byte < 256; ++byte) {
    bool expected = false;
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
      expected = expected || (byte >= info.LeadByte[i] && byte <= info.LeadByte[i + 1]);
    EXPECT_EQ(backend.IsLeadByte(static_cast<unsigned char>(byte)), expected) << "byte " << byte;
  }
}

TEST(Win32Backend, QuitRequestComesThroughTheQueueOnce) {
  TWin32Backend backend;
  TEvent event;
  while (backend.PeekEvent(event)) {
  }
  backend.PostQuit();
  ASSERT_TRUE(backend.PeekEvent(event));
  EXPECT_EQ(event.Kind, TEventKind::Quit);
  EXPECT_FALSE(backend.PeekEvent(event));
}

TEST(Win32Backend, WaitReturnsForAMessageThatIsNoEvent) {
  TWin32Backend backend;
  TEvent event;
  while (backend.PeekEvent(event)) {
  }
  // A thread message wakes the wait; it belongs to no window, so no event comes of it.
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0));
  backend.WaitEvent();
  EXPECT_FALSE(backend.PeekEvent(event));
}

}  // namespace
