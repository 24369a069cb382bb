#include "PosixShell.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>
#include <vector>

extern char** environ;

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool SameIgnoringAsciiCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == '\0';
}

// What the kernel itself runs: an ELF program or a script naming its interpreter. A file
// whose first bytes cannot be read is left to the kernel, which needs no read right to run ELF.
bool IsNativeProgram(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return true;
  unsigned char head[4] = {};
  ssize_t got = 0;
  for (;;) {
    got = ::read(fd, head, sizeof head);
    if (got >= 0 || errno != EINTR) break;
  }
  ::close(fd);
  if (got < 0) return true;
  if (got >= 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F')
    return true;
  return got >= 2 && head[0] == '#' && head[1] == '!';
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The single entry of `dir` equal to `name` but for case; empty when none or several.
std::string UniqueCaseMatch(const std::string& dir, const std::string& name) {
  std::unique_ptr<DIR, DirCloser> handle(::opendir(dir.empty() ? "/" : dir.c_str()));
  if (!handle) return {};
  std::string found;
  int matches = 0;
  while (const dirent* entry = ::readdir(handle.get())) {
    if (SameIgnoringAsciiCase(name, entry->d_name)) {
      found = entry->d_name;
      ++matches;
    }
  }
  return matches == 1 ? found : std::string();
}

}  // namespace

TPosixShell::TPosixShell() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  action.sa_flags = SA_NOCLDWAIT;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGCHLD, &action, nullptr);
}

std::string TPosixShell::ResolveCaseInsensitive(const std::string& path) {
  if (Exists(path)) return path;
  std::string resolved;
  std::size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(pos, end - pos);
    pos = end + 1;
    if (name.empty() || name == "." || name == "..") {
      // Empty names come from doubled separators; they and the dot names need no lookup.
      if (!name.empty()) resolved += name + "/";
      if (end == path.size()) break;
      continue;
    }
    std::string candidate = resolved + name;
    if (!Exists(candidate)) {
      const std::string match = UniqueCaseMatch(resolved, name);
      if (match.empty()) return {};
      candidate = resolved + match;
    }
    resolved = candidate;
    if (end == path.size()) break;
    resolved += "/";
  }
  return resolved;
}

bool TPosixShell::Spawn(const char* program, char* const argv[], bool searchPath) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  // The started program gets the ordinary signal setup, not what this process chose.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGCHLD);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int rc = searchPath ? posix_spawnp(&pid, program, nullptr, &attr, argv, environ)
                            : posix_spawn(&pid, program, nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0;
}

bool TPosixShell::Open(const std::string& path) const {
  const std::string target = ResolveCaseInsensitive(path);
  if (target.empty()) return false;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return false;
  std::vector<char> file(target.begin(), target.end());
  file.push_back('\0');
  // An execute bit alone says little on a medium: discs without Unix attributes show every file
  // executable, and a Windows installer is one of them. Only what the kernel can run is started.
  if (S_ISREG(st.st_mode) && ::access(target.c_str(), X_OK) == 0 && IsNativeProgram(target)) {
    char* const argv[] = {file.data(), nullptr};
    return Spawn(file.data(), argv, false);
  }
  char opener[] = "xdg-open";
  char* const argv[] = {opener, file.data(), nullptr};
  return Spawn(opener, argv, true);
}

std::string TPosixShell::ProgramPath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string TPosixShell::BesideProgram(const std::string& name) {
  const std::string program = ProgramPath();
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  return program.substr(0, slash + 1) + name;
}
