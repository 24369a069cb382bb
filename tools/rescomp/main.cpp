// rescomp OUTPUT.cpp FUNCTION [-I DIR]... [--layout NAME FILE]... [--icon NAME PNG]...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ResourceCompiler.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: rescomp OUTPUT.cpp FUNCTION [-I DIR]... [--layout NAME FILE]... "
                 "[--icon NAME PNG]...\n";
    return 2;
  }
  try {
    std::vector<std::string> search;
    for (int i = 3; i < argc; ++i)
      if (std::string(argv[i]) == "-I" && i + 1 < argc) search.push_back(argv[++i]);
    TResourceCompiler compiler(search);
    for (int i = 3; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "-I") {
        ++i;
      } else if (arg == "--layout" && i + 2 < argc) {
        compiler.AddLayout(argv[i + 1], argv[i + 2]);
        i += 2;
      } else if (arg == "--icon" && i + 2 < argc) {
        compiler.AddIcon(argv[i + 1], argv[i + 2]);
        i += 2;
      } else {
        throw std::runtime_error("unknown argument " + arg);
      }
    }
    const std::string source = compiler.Generate(argv[2]);
    const std::string output = argv[1];
    std::ofstream out(output + ".tmp", std::ios::binary);
    out << source;
    out.close();
    if (!out || std::rename((output + ".tmp").c_str(), output.c_str()) != 0)
      throw std::runtime_error("cannot write " + output);
  } catch (const std::exception& e) {
    std::cerr << "rescomp: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
