#include "LaunchingBackend.h"

#include <utility>

#include "Exceptions.h"

void TLaunchingBackend::RaiseOn(std::string path, std::string message) {
  raisingPath_ = std::move(path);
  raisingMessage_ = std::move(message);
}

void TLaunchingBackend::ShellOpen(const std::string& path) {
  ++counts_->Requests;
  if (!raisingPath_.empty() && path == raisingPath_) {
    ++counts_->Raised;
    throw Exception(raisingMessage_);
  }
  if (shell_.Open(path)) ++counts_->Started;
}
