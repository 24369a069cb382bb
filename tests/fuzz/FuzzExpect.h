#pragma once
// A broken invariant inside a fuzz target: say which, then abort so that libFuzzer keeps the
// input as a crash.
#include <cstdio>
#include <cstdlib>

#define FUZZ_EXPECT(condition)                                                               \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)
