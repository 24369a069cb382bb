#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SdlPrimaryMonitor.h"

namespace {

using TMonitor = TSdlPrimaryMonitor::TMonitor;

// The monitor list as RandR hands it over: in its own order, at most one marked primary, and
// disabled monitors without an area.
TEST(SdlPrimaryMonitor, ChoosesThePrimaryElseTheFirstMonitorWithAnArea) {
  const SDL_Rect left{0, 0, 1024, 768};
  const SDL_Rect right{1024, 0, 1024, 768};
  const SDL_Rect whole{0, 0, 2048, 768};
  const SDL_Rect none{0, 0, 0, 0};
  const struct {
    const char* What;
    std::vector<TMonitor> Monitors;
    std::optional<SDL_Rect> Chosen;
  } cases[] = {
      {"no monitors", {}, std::nullopt},
      {"one, not marked", {{whole, false}}, whole},
      {"primary on the right", {{right, true}, {left, false}, {whole, false}}, right},
      {"primary listed last", {{left, false}, {whole, false}, {right, true}}, right},
      {"none marked", {{left, false}, {right, false}, {whole, false}}, left},
      {"primary without an area", {{none, true}, {right, false}}, right},
      {"first without an area", {{{0, 0, 1024, 0}, false}, {right, false}}, right},
      {"only monitors without an area", {{none, true}, {{5, 5, 0, 10}, false}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::optional<SDL_Rect> chosen = TSdlPrimaryMonitor::Choose(c.Monitors);
    ASSERT_EQ(chosen.has_value(), c.Chosen.has_value());
    if (!chosen) continue;
    EXPECT_EQ(chosen->x, c.Chosen->x);
    EXPECT_EQ(chosen->y, c.Chosen->y);
    EXPECT_EQ(chosen->w, c.Chosen->w);
    EXPECT_EQ(chosen->h, c.Chosen->h);
  }
}

}  // namespace
