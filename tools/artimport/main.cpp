// artimport check FOLDER
// artimport import FOLDER GENERATED-FOLDER OUTPUT-FOLDER
// Checks the publisher's artwork folder (see ArtworkImport.h) and, for import, writes the
// artwork the build embeds: the generated files with the given ones in their place.
#include <cstdio>
#include <cstring>
#include <exception>

#include "ArtworkImport.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) {
    const auto problems = TArtworkImport::CheckFolder(argv[2]);
    for (const TArtworkProblem& p : problems)
      std::fprintf(stderr, "artwork refused: %s %s\n", p.File.c_str(), p.What.c_str());
    return problems.empty() ? 0 : 1;
  }
  if (argc == 5 && std::strcmp(argv[1], "import") == 0) {
    try {
      TArtworkImport::Import(argv[2], argv[3], argv[4]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artwork refused:\n%s\n", e.what());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: %s check FOLDER\n"
               "       %s import FOLDER GENERATED-FOLDER OUTPUT-FOLDER\n",
               argv[0], argv[0]);
  return 2;
}
