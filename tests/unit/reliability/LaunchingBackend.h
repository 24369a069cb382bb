#pragma once
// The headless backend with the Linux launching code behind ShellOpen: each request goes to
// TPosixShell::Open, which really starts the file, as the launcher on a Linux desktop does.
// What happened is counted in a record that outlives the backend. For fault tests, the
// request for one chosen path raises instead, inside the click handler that made it.

#include <memory>
#include <string>

#include "HeadlessBackend.h"
#include "PosixShell.h"

class TLaunchingBackend : public THeadlessBackend {
 public:
  struct Counts {
    int Requests = 0;  // ShellOpen calls, raising ones included
    int Started = 0;   // of those, the ones TPosixShell::Open reported as started
    int Raised = 0;
  };

  using THeadlessBackend::THeadlessBackend;

  // From now on a request for exactly `path` throws Exception(message) and starts nothing.
  void RaiseOn(std::string path, std::string message);

  std::shared_ptr<Counts> Record() const { return counts_; }

  void ShellOpen(const std::string& path) override;

 private:
  TPosixShell shell_;
  std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
  std::string raisingPath_;
  std::string raisingMessage_;
};
