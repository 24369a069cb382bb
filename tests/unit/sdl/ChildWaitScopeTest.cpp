#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "ChildWaitScope.h"

namespace {

// What the shell open sets up for the whole program.
class ChildWaitScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction noZombies {};
    noZombies.sa_handler = SIG_DFL;
    noZombies.sa_flags = SA_NOCLDWAIT;
    sigemptyset(&noZombies.sa_mask);
    ASSERT_EQ(::sigaction(SIGCHLD, &noZombies, &saved_), 0);
  }
  void TearDown() override { ::sigaction(SIGCHLD, &saved_, nullptr); }

  static int Flags() {
    struct sigaction now {};
    ::sigaction(SIGCHLD, nullptr, &now);
    return now.sa_flags;
  }
  static bool IsZombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
  }

  struct sigaction saved_ {};
};

TEST_F(ChildWaitScopeTest, AChildEndedInsideTheScopeCanBeWaitedFor) {
  const TChildWaitScope scope;
  EXPECT_EQ(Flags() & SA_NOCLDWAIT, 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(7);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(ChildWaitScopeTest, LeavingRestoresTheDispositionAndLeavesNoZombie) {
  pid_t child = 0;
  {
    const TChildWaitScope scope;
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    for (int i = 0; i < 500 && !IsZombie(child); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(IsZombie(child));
  }
  EXPECT_NE(Flags() & SA_NOCLDWAIT, 0);
  EXPECT_FALSE(IsZombie(child));
  errno = 0;
  EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ChildWaitScopeTest, ChangesNothingWhereChildrenAreWaitableAlready) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ASSERT_EQ(::sigaction(SIGCHLD, &plain, nullptr), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  for (int i = 0; i < 500 && !IsZombie(child); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  { const TChildWaitScope scope; }
  // The scope reaps only what it made unwaitable: this zombie is still the caller's to collect.
  EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), child);
}

}  // namespace
