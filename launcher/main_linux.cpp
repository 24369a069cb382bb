// The Linux launcher: a real window through SDL2. Without a display there is nothing to show,
// which is said on stderr.
#include <exception>
#include <iostream>
#include <memory>

#include "Backend.h"
#include "LauncherMain.h"
#include "SdlBackend.h"

int main() {
  std::unique_ptr<TBackend> backend;
  try {
    backend = CreateSdlBackend();
  } catch (const std::exception& e) {
    std::cerr << "launcher: " << e.what() << '\n';
    return 1;
  }
  return LauncherMain(std::move(backend));
}
