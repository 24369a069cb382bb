#include "FixtureLibrary.h"

int FixtureAnswer() {
  return 42;
}
