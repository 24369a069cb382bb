#pragma once
// The platform backend the toolkit probe runs on; each platform's probe links its own.

#include <memory>

#include "Backend.h"

std::unique_ptr<TBackend> CreateToolkitProbeBackend();
