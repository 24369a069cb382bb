// win32_window_command: what the shell and the session manager do to a running program, for the
// end-to-end tests under wine (there is no taskbar and no log-off there).
//   run SHOW PROGRAM      starts PROGRAM with show command SHOW in its start-up information,
//                         waits for it and ends with its exit code
//   find CLASS            succeeds when a top-level window of that class exists
//   restore CLASS         the taskbar entry's restore: WM_SYSCOMMAND SC_RESTORE to the
//                         top-level window of that class
//   close CLASS           the window menu's close: WM_SYSCOMMAND SC_CLOSE
//   endsession CLASS      the end of the Windows session: WM_QUERYENDSESSION, then
//                         WM_ENDSESSION (TRUE)
// Exit code 2 for a usage error, 3 when no window of the class exists.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Win32Api.h"

namespace {

int Run(int show, const char* program) {
  std::string commandLine = std::string("\"") + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", program, GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

int Send(const char* command, const char* windowClass) {
  const HWND window = FindWindowA(windowClass, nullptr);
  if (window == nullptr) return 3;
  DWORD_PTR result = 0;
  if (std::strcmp(command, "find") == 0) {
    return 0;
  } else if (std::strcmp(command, "restore") == 0) {
    PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (std::strcmp(command, "close") == 0) {
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (std::strcmp(command, "endsession") == 0) {
    SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
    SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 10000, &result);
  } else {
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "run") == 0) return Run(std::atoi(argv[2]), argv[3]);
  if (argc == 3) return Send(argv[1], argv[2]);
  std::fprintf(stderr, "usage: %s run SHOW PROGRAM | find|restore|close|endsession CLASS\n",
               argv[0]);
  return 2;
}
