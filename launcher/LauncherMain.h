#pragma once
// The launcher's entry routine on a given backend: the SDL2 or Win32 one for the real program,
// the headless one when a test drives the whole launcher.

#include <memory>

class TBackend;

// Returns the process exit code: 0 after an orderly end, 1 after a fault that escaped.
int LauncherMain(std::unique_ptr<TBackend> backend);
