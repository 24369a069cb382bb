#pragma once
// An environment variable set for a while: the constructor sets it, the destructor puts back
// what was there before (the old value, or no variable at all). For start-up steps that read
// the environment; use it while only one thread runs.

#include <optional>
#include <string>

class TScopedEnvironmentVariable {
 public:
  TScopedEnvironmentVariable(std::string name, const std::string& value);
  ~TScopedEnvironmentVariable();
  TScopedEnvironmentVariable(const TScopedEnvironmentVariable&) = delete;
  TScopedEnvironmentVariable& operator=(const TScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};
