// The dots per inch an X desktop asks for, read from its resource database text as xrdb and the
// desktops' settings daemons leave it in RESOURCE_MANAGER.
#include <gtest/gtest.h>

#include "X11DisplayScale.h"

TEST(X11DisplayScale, XftDpiFromTheResourceDatabase) {
  const struct {
    const char* Resources;
    int Dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192},   {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 120.6\n", 121},   // some desktops write fractions
      {"*dpi: 288\n", 288},        // a loose binding matches too
      {"Xcursor.size: 48\n", 96},  // not set
      {"Xft.dpi: large\n", 96},   {"Xft.dpi: -192\n", 96},
      {"Xft.dpi:\n", 96},         {"", 96},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TX11DisplayScale::DpiFromResources(c.Resources), c.Dpi) << c.Resources;
  EXPECT_EQ(TX11DisplayScale::DpiFromResources(nullptr), 96);
}
