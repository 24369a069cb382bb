// The C++ library's faults as the Windows program throws them (launcher/LibraryFaults_win32.cpp):
// each one raised the way the program's containers and strings raise it, caught as the program
// catches it, its message compared with the library's own wording. Exit 0 when all hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Exceptions.h"

namespace {

int failures = 0;

void Fail(const char* name, const char* what) {
  std::printf("FAIL %s: %s\n", name, what);
  ++failures;
}

// Runs `raise`, which must throw this program's Exception with exactly `expected` as its message.
template <class Raise>
void ExpectException(const char* name, Raise raise, const char* expected) {
  try {
    raise();
    Fail(name, "nothing thrown");
  } catch (const Exception& e) {
    if (std::strcmp(e.what(), expected) != 0) {
      std::printf("FAIL %s: message \"%s\", expected \"%s\"\n", name, e.what(), expected);
      ++failures;
    }
  } catch (const std::exception& e) {
    std::printf("FAIL %s: the library's own fault \"%s\" came through\n", name, e.what());
    ++failures;
  }
}

// Runs `raise`, which must throw `Expected` (a memory fault keeps its own type).
template <class Expected, class Raise>
void ExpectType(const char* name, Raise raise) {
  try {
    raise();
    Fail(name, "nothing thrown");
  } catch (const Expected&) {
  } catch (const std::exception& e) {
    std::printf("FAIL %s: another fault came: \"%s\"\n", name, e.what());
    ++failures;
  }
}

}  // namespace

int main() {
  // Indexes and positions out of range: the library formats the numbers into its message.
  ExpectException(
      "substr", [] { return std::string("abc").substr(5); },
      "basic_string::substr: __pos (which is 5) > this->size() (which is 3)");
  ExpectException(
      "vector::at", [] { return std::vector<int>(2).at(7); },
      "vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)");
  ExpectException(
      "string::at", [] { return std::string("ab").at(2); },
      "basic_string::at: __n (which is 2) >= this->size() (which is 2)");
  // The format language as the library writes it: %s, %zu and %%.
  ExpectException(
      "format",
      [] {
        std::__throw_out_of_range_fmt("%s at %zu of %zu, 100%%", "row", std::size_t{0}, SIZE_MAX);
      },
      (std::string("row at 0 of ") + std::to_string(SIZE_MAX) + ", 100%").c_str());
  // Sizes beyond the maximum and a string made from a null pointer.
  ExpectException(
      "vector::reserve",
      [] {
        std::vector<int> v;
        v.reserve(v.max_size() + 1);
      },
      "vector::reserve");
  ExpectException(
      "string from null", [] { return std::string(static_cast<const char*>(nullptr)); },
      "basic_string: construction from null is not valid");
  // Memory faults stay the library's types, which new and the allocators throw as well.
  ExpectType<std::bad_array_new_length>("allocate beyond the address space", [] {
    return std::allocator<std::int32_t>().allocate(SIZE_MAX / 2);
  });
  ExpectType<std::bad_alloc>("allocate beyond the maximum", [] {
    return std::allocator<std::int32_t>().allocate(PTRDIFF_MAX / sizeof(std::int32_t) + 1);
  });
  if (failures == 0) std::printf("all library faults hold\n");
  return failures == 0 ? 0 : 1;
}
