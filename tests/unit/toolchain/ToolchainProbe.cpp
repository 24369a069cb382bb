// A Windows GUI program that exercises what the static runtime must bring along: the posix
// thread model (std::thread, std::mutex through winpthreads), exceptions crossing a thread's
// frames, and the ANSI API. Exits 0 when all of it works, else the number of the first failure.
#include <windows.h>

#include <cctype>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
    const unsigned char b = static_cast<unsigned char>(tail[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

int ThreadsAndExceptions() {
  std::mutex mutex;
  int caught = 0;
  std::thread worker([&] {
    try {
      throw std::runtime_error("thrown on the worker");
    } catch (const std::runtime_error&) {
      const std::lock_guard<std::mutex> lock(mutex);
      ++caught;
    }
  });
  worker.join();
  return caught == 1 ? 0 : 2;
}

int OwnFileName() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 3;
  return EndsWithNoCase(std::string(path, length), "\\toolchain_probe.exe") ? 0 : 4;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (const int fault = ThreadsAndExceptions()) return fault;
  return OwnFileName();
}
