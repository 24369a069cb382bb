// testartwork FOLDER: writes a publisher's artwork set unlike the generated one
// (background.jpg, buttons.png, icon.ico) for the tests that build it in.
#include <cstdio>
#include <exception>
#include <string>

#include "ArtworkFixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    const std::string dir = argv[1];
    artfix::WriteFile(dir + "/background.jpg", artfix::Jpeg(447, 410, 3, false));
    artfix::WriteFile(dir + "/buttons.png", artfix::PngRgba(60, 80, artfix::StripRgba()));
    artfix::WriteFile(dir + "/icon.ico", artfix::Ico({{16, 8}, {32, 24}, {48, 32}}));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "testartwork: %s\n", e.what());
    return 1;
  }
  return 0;
}
