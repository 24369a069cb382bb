// launch_stub: stands in for an installer on the medium. Each start appends the command line it
// was given, as GetCommandLineA reports it, one line a start, to the file named by
// TAVRINOR_STUB_RECORD, or where that is not set to a file named after its own program file with
// ".log" added (a medium read from a CD-ROM drive has no room for it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Win32Api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::string log;
  if (const char* record = std::getenv("TAVRINOR_STUB_RECORD")) {
    log = record;
  } else {
    char self[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof(self) - 1);
    if (length == 0) return 1;
    log = std::string(self, length) + ".log";
  }
  std::FILE* file = std::fopen(log.c_str(), "ab");
  if (file == nullptr) return 1;
  std::fprintf(file, "%s\n", GetCommandLineA());
  std::fclose(file);
  return 0;
}
