// A console program importing our own DLL and carrying no resources: everything the shipping
// program must not be, so the static check has something to find.
#include "FixtureLibrary.h"

int main() {
  return FixtureAnswer() == 42 ? 0 : 1;
}
