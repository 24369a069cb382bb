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

// The backend empties the compose table and switches the message bus off only while SDL
// starts: the program and whatever it starts afterwards see the user's settings.
TEST(SdlBackendStartTest, LeavesTheComposeAndBusSettingsAsItFoundThem) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::optional<std::string> kUnset;
  for (const char* name : {"XCOMPOSEFILE", "DBUS_SESSION_BUS_ADDRESS"}) {
    for (const std::optional<std::string>& before :
         {kUnset, std::optional<std::string>("/home/user/.XCompose"),
          std::optional<std::string>("unix:path=/run/user/1000/bus")}) {
      const std::optional<std::string> saved = Get(name);
      if (before)
        ::setenv(name, before->c_str(), 1);
      else
        ::unsetenv(name);
      {
        const auto backend =
            std::make_unique<TSdlBackend>([] { return std::unique_ptr<TFontEngine>(); });
        EXPECT_EQ(Get(name), before) << name;
      }
      if (saved)
        ::setenv(name, saved->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
