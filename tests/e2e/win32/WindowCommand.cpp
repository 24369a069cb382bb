// win32_window_command: what the shell and the session manager do to a running program, for the
// end-to-end tests under wine (there is no taskbar and no log-off there).
//   run SHOW PROGRAM      starts PROGRAM with show command SHOW in its start-up information,
//                         waits for it and ends with its exit code
//   find CLASS            succeeds when a top-level window of that class exists
//   minimize CLASS        the taskbar entry's minimise: WM_SYSCOMMAND SC_MINIMIZE to the
//                         top-level window of that class
//   restore CLASS         the taskbar entry's restore: WM_SYSCOMMAND SC_RESTORE
//   close CLASS           the window menu's close: WM_SYSCOMMAND SC_CLOSE
//   endsession CLASS      the end of the Windows session: WM_QUERYENDSESSION, then
//                         WM_ENDSESSION (TRUE)
//   window X Y W H        another program's window: a grey popup of class "TavrinorOther",
//                         W x H at (X, Y) of the screen, on top and not activated; prints
//                         "shown" and runs until the window is closed
//   syscolor INDEX R G B  the user changes a colour of the scheme: SetSysColors, which tells
//                         every window and repaints them all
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
  } else if (std::strcmp(command, "minimize") == 0) {
    PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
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

LRESULT CALLBACK OtherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

int ShowOther(int x, int y, int width, int height) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = OtherProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  windowClass.lpszClassName = "TavrinorOther";
  if (RegisterClassA(&windowClass) == 0) return 1;
  const HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "TavrinorOther", "Anderes Programm", WS_POPUP, x, y, width,
                      height, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  std::printf("shown\n");
  std::fflush(stdout);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

int SetColour(char** argv) {
  const int element = std::atoi(argv[0]);
  const COLORREF colour = static_cast<COLORREF>(std::atoi(argv[1]) & 0xFF) |
                          static_cast<COLORREF>((std::atoi(argv[2]) & 0xFF) << 8) |
                          static_cast<COLORREF>((std::atoi(argv[3]) & 0xFF) << 16);
  return SetSysColors(1, &element, &colour) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "run") == 0) return Run(std::atoi(argv[2]), argv[3]);
  if (argc == 6 && std::strcmp(argv[1], "window") == 0)
    return ShowOther(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]));
  if (argc == 6 && std::strcmp(argv[1], "syscolor") == 0) return SetColour(argv + 2);
  if (argc == 3) return Send(argv[1], argv[2]);
  std::fprintf(stderr,
               "usage: %s run SHOW PROGRAM | find|minimize|restore|close|endsession CLASS |"
               " window X Y W H | syscolor INDEX R G B\n",
               argv[0]);
  return 2;
}
