#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ScopedEnvironmentVariable.h"
#include "SdlBackend.h"

namespace {

constexpr const char* kName = "TAVRINOR_SCOPED_ENV_TEST";

std::optional<std::string> Get(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironmentVariable, SetsTheValueAndPutsBackWhatWasThere) {
  const struct {
    std::optional<std::string> Before;
  } cases[] = {{std::nullopt}, {std::string()}, {std::string("/home/user/.XCompose")}};
  for (const auto& c : cases) {
    if (c.Before)
      ::setenv(kName, c.Before->c_str(), 1);
    else
      ::unsetenv(kName);
    {
      const TScopedEnvironmentVariable scoped(kName, "/dev/null");
      EXPECT_EQ(Get(kName), std::optional<std::string>("/dev/null"));
    }
    EXPECT_EQ(Get(kName), c.Before) << (c.Before ? *c.Before : "(unset)");
  }
  ::unsetenv(kName);
}

TEST(ScopedEnvironmentVariable, NestedScopesUnwindInOrder) {
  ::setenv(kName, "outer", 1);
  {
    const TScopedEnvironmentVariable first(kName, "one");
    {
      const TScopedEnvironmentVariable second(kName, "two");
      EXPECT_EQ(Get(kName), std::optional<std::string>("two"));
    }
    EXPECT_EQ(Get(kName), std::optional<std::string>("one"));
  }
  EXPECT_EQ(Get(kName), std::optional<std::string>("outer"));
  ::unsetenv(kName);
}

// The backend empties the compose table only while SDL starts: the program and whatever it
// starts afterwards see the user's setting.
TEST(SdlBackendStartTest, LeavesTheComposeSettingAsItFoundIt) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("/home/user/.XCompose")}) {
    if (before)
      ::setenv("XCOMPOSEFILE", before->c_str(), 1);
    else
      ::unsetenv("XCOMPOSEFILE");
    const auto backend =
        std::make_unique<TSdlBackend>([] { return std::unique_ptr<FontEngine>(); });
    EXPECT_EQ(Get("XCOMPOSEFILE"), before);
  }
  ::unsetenv("XCOMPOSEFILE");
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
