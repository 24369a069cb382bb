// launch_stub: stands in for an installer on the medium. Each start appends one line to the file
// named by TAVRINOR_STUB_RECORD, or where that is not set to a file named after its own program
// file with ".log" added (a medium read from a CD-ROM drive has no room for it). The line holds
// what a started program can see of how it was started, separated by tabs:
//   the whole command line, as GetCommandLineA reports it
//   dir=CURRENT-DIRECTORY
//   show=N, the start-up show command, or show=none where the starter gave none
//   LANG=VALUE and LC_ALL=VALUE, or "LANG unset" and "LC_ALL unset"
// Where a file named after its program file with ".hold" added exists, the stub then keeps
// running until that file is removed, and then writes "released" to the file with ".released"
// added: proof that it outlived whatever started it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Win32Api.h"

namespace {

std::string ProgramFile() {
  char self[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof(self) - 1);
  return std::string(self, length);
}

std::string CurrentDirectory() {
  char directory[MAX_PATH * 2] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof(directory), directory);
  if (length == 0 || length >= sizeof(directory)) return "?";
  return std::string(directory, length);
}

std::string ShowCommand() {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) return "show=none";
  return "show=" + std::to_string(startup.wShowWindow);
}

// An empty value and a missing variable differ: only the latter sets ERROR_ENVVAR_NOT_FOUND.
std::string Environment(const char* name) {
  char value[4096] = {};
  SetLastError(0);
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::string(name) + " unset";
  if (length >= sizeof(value)) return std::string(name) + "=?";
  return std::string(name) + "=" + std::string(value, length);
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string self = ProgramFile();
  if (self.empty()) return 1;
  const char* record = std::getenv("TAVRINOR_STUB_RECORD");
  const std::string log = record != nullptr ? std::string(record) : self + ".log";
  const std::string line = std::string(GetCommandLineA()) + "\tdir=" + CurrentDirectory() + "\t" +
                           ShowCommand() + "\t" + Environment("LANG") + "\t" +
                           Environment("LC_ALL");
  std::FILE* file = std::fopen(log.c_str(), "ab");
  if (file == nullptr) return 1;
  std::fprintf(file, "%s\n", line.c_str());
  std::fclose(file);
  const std::string hold = self + ".hold";
  if (!Exists(hold)) return 0;
  // Held for ten minutes at most, so that a test that fails early leaves no stub behind.
  for (int i = 0; i < 6000; ++i) {
    Sleep(100);
    if (Exists(hold)) continue;
    std::FILE* released = std::fopen((self + ".released").c_str(), "wb");
    if (released == nullptr) return 1;
    std::fprintf(released, "released\n");
    std::fclose(released);
    return 0;
  }
  return 1;
}
