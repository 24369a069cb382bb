#pragma once
// What a process holds from the system, read from /proc: open descriptors, resident memory
// and child processes.

#include <sys/types.h>

#include <vector>

struct TChildProcess {
  pid_t Pid = 0;
  char State = '?';  // as in /proc/PID/stat: R, S, Z ...
};

class TProcessProbe {
 public:
  // Entries of /proc/self/fd, not counting the one the listing itself opens.
  static int OpenDescriptors();
  // VmRSS of this process in KiB.
  static long ResidentKiB();
  // Every live process whose parent is `parent`, zombies included.
  static std::vector<TChildProcess> Children(pid_t parent);
};
