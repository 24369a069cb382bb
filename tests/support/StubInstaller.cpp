// Stands in for an installer on a test medium. It appends the name it was started under
// (argv[0]) and a NUL to the file named by TAVRINOR_STUB_RECORD and does nothing else, so a
// test sees exactly how it was started and how often. NUL ends a record because a name may
// hold newlines; one write per start keeps records of concurrent starts whole.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* const record = std::getenv("TAVRINOR_STUB_RECORD");
  if (record == nullptr || argc < 1 || argv[0] == nullptr) return 2;
  std::string entry(argv[0]);
  entry.push_back('\0');
  const int fd = ::open(record, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 3;
  const ssize_t written = ::write(fd, entry.data(), entry.size());
  ::close(fd);
  return written == static_cast<ssize_t>(entry.size()) ? 0 : 4;
}
