// The shipping Windows launcher: the common entry routine on the Win32 backend. The show
// command handed to WinMain is not used; the application reads it from the start-up
// information, as the backend reports it.
#include <cstdlib>
#include <exception>

#include "LauncherMain.h"
#include "Win32Api.h"
#include "Win32Backend.h"

// A fault that escapes everything ends the program after the last-chance box; nothing ever
// reaches std::terminate that could be shown. The library's own handler would print the
// demangled type of the fault to a console this program does not have, and linking its
// demangler costs 45 KB of the program read from the medium.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return LauncherMain(CreateWin32Backend());
}
