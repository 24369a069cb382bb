#pragma once
// The headless backend with a look into the moment of a shell request: the hook runs while the
// handler that made the request is still on the stack, so a test can see what is on the
// screen right then.

#include <functional>
#include <string>

#include "HeadlessBackend.h"

class TShellHookBackend : public THeadlessBackend {
 public:
  using THeadlessBackend::THeadlessBackend;

  std::function<void(const std::string& path)> OnShellOpen;

  void ShellOpen(const std::string& path) override {
    THeadlessBackend::ShellOpen(path);
    if (OnShellOpen) OnShellOpen(path);
  }
};
