// layout_seed NAME FILE: writes the stored layout NAME, its payloads expanded as the program
// carries it, to FILE. It seeds the layout fuzzers with the one layout that really ships.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "Resources.h"

TResourceTable LayoutSeedTable();

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: layout_seed NAME FILE\n";
    return 2;
  }
  const TResourceTable table = LayoutSeedTable();
  const TResource* layout = table.Find(argv[1], "LAYOUT");
  if (layout == nullptr) {
    std::cerr << "layout_seed: no layout " << argv[1] << '\n';
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(layout->Data),
            static_cast<std::streamsize>(layout->Size));
  out.close();
  if (!out) {
    std::cerr << "layout_seed: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
