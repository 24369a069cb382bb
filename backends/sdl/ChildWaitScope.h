#pragma once
// Lets this process wait for its own children for the length of a scope. The shell open sets
// SA_NOCLDWAIT so that started installers never linger as zombies; but SDL shows a message
// box from a child process it waits for, and under SA_NOCLDWAIT that wait fails, which SDL
// reports as a failed box although the user saw it. Inside the scope children are waitable;
// leaving it restores the earlier disposition and collects whatever child ended meanwhile (an
// installer, say), which SA_NOCLDWAIT no longer would.

#include <signal.h>

class TChildWaitScope {
 public:
  TChildWaitScope();
  ~TChildWaitScope();
  TChildWaitScope(const TChildWaitScope&) = delete;
  TChildWaitScope& operator=(const TChildWaitScope&) = delete;

 private:
  struct sigaction previous_ {};
  bool changed_ = false;
};
