#include "Win32Features.h"

TWin32Features TWin32Features::OfSystem() {
  TWin32Features features;
  if (const HMODULE user32 = GetModuleHandleA("USER32.DLL")) {
    if (const FARPROC proc = GetProcAddress(user32, "TrackMouseEvent"))
      // Through void (*)(): the one pointer-to-function type a cast from FARPROC may pass.
      features.TrackMouseEvent =
          reinterpret_cast<TrackMouseEventProc>(reinterpret_cast<void (*)()>(proc));
  }
  features.HandCursor = LoadCursorA(nullptr, IDC_HAND);
  return features;
}
