#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "ToolkitProbeBackend.h"
#include "Win32Backend.h"

std::unique_ptr<TBackend> CreateToolkitProbeBackend() {
  // The test reads the probe's lines as they are written: no carriage return before each newline.
  _setmode(_fileno(stdout), _O_BINARY);
  return CreateWin32Backend();
}
