#include "ProcessProbe.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int TProcessProbe::OpenDescriptors() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  // The iterator's own descriptor is listed too.
  return count - 1;
}

long TProcessProbe::ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

std::vector<TChildProcess> TProcessProbe::Children(pid_t parent) {
  std::vector<TChildProcess> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;  // gone meanwhile
    // The command name in parentheses may hold anything; the fields after it are plain.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size()) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = '?';
    long ppid = 0;
    if (!(rest >> state >> ppid)) continue;
    if (ppid == parent)
      children.push_back(TChildProcess{static_cast<pid_t>(std::stol(name)), state});
  }
  return children;
}
