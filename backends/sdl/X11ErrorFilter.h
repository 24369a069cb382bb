#pragma once
// Keeps one harmless X error from ending the program. SDL wakes its own event wait by sending
// a client message to the window over a second connection to the X server; the server orders
// requests only within one connection, so when the window is destroyed right after (closing
// it does exactly that), the message can arrive after the window is gone. Xlib's default
// handler, which SDL's chains to, then exits the process with 1. A message sent to a window
// that no longer exists has nobody to reach, so that error is dropped; every other error goes
// on to the handler installed before.
// Xlib keeps one error handler per process, so this is process-wide. It must be in place
// before SDL opens the display: SDL chains to the handler it finds then, and restores that one
// when it shuts down, before closing the connection on which the late error is reported.

class TX11ErrorFilter {
 public:
  TX11ErrorFilter();
  ~TX11ErrorFilter();
  TX11ErrorFilter(const TX11ErrorFilter&) = delete;
  TX11ErrorFilter& operator=(const TX11ErrorFilter&) = delete;
};
