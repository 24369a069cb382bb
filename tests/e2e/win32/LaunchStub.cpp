// launch_stub: stands in for an installer on the medium. Each start appends the command line it
// was given, as GetCommandLineA reports it, to a file named after its own program file with
// ".log" added, one line a start.
#include <cstdio>
#include <string>

#include "Win32Api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char self[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof(self) - 1);
  if (length == 0) return 1;
  const std::string log = std::string(self, length) + ".log";
  std::FILE* file = std::fopen(log.c_str(), "ab");
  if (file == nullptr) return 1;
  std::fprintf(file, "%s\n", GetCommandLineA());
  std::fclose(file);
  return 0;
}
