#include "ChildWaitScope.h"

#include <sys/wait.h>

TChildWaitScope::TChildWaitScope() {
  if (::sigaction(SIGCHLD, nullptr, &previous_) != 0) return;
  if ((previous_.sa_flags & SA_NOCLDWAIT) == 0 && previous_.sa_handler != SIG_IGN) return;
  struct sigaction waitable {};
  waitable.sa_handler = SIG_DFL;
  sigemptyset(&waitable.sa_mask);
  changed_ = ::sigaction(SIGCHLD, &waitable, nullptr) == 0;
}

TChildWaitScope::~TChildWaitScope() {
  if (!changed_) return;
  ::sigaction(SIGCHLD, &previous_, nullptr);
  // Children that ended inside the scope are zombies now; nothing else waits for them.
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}
