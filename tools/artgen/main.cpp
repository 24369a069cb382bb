// artgen OUTPUT-FOLDER FONT-FILE: writes the launcher's artwork (see Artwork.h).
#include <cstdio>
#include <exception>

#include "Artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER FONT-FILE\n", argv[0]);
    return 2;
  }
  try {
    TArtwork::WriteAll(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
