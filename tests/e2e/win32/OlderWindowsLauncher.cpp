// older_windows_launcher: the launcher, its resources included, on a Win32 backend that is told
// the system lacks what Windows 95 lacks. Each argument takes one thing away:
//   no-track-mouse-event   USER32 has no TrackMouseEvent
//   no-hand-cursor         the system has no pointing hand (IDC_HAND)
// The shipping program takes no arguments and always looks up what the system has.
#include <cstdio>
#include <cstring>
#include <memory>

#include "LauncherMain.h"
#include "Win32Backend.h"

int main(int argc, char** argv) {
  TWin32Features features = TWin32Features::OfSystem();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "no-track-mouse-event") == 0) {
      features.TrackMouseEvent = nullptr;
    } else if (std::strcmp(argv[i], "no-hand-cursor") == 0) {
      features.HandCursor = nullptr;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  return LauncherMain(std::make_unique<TWin32Backend>(features));
}
