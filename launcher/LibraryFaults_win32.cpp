// How the C++ library's own faults leave its containers and strings in the Windows program: an
// index out of range, a size beyond the maximum, a null string, no memory. The library's
// versions throw its logic_error family, whose object file brings that whole family, its
// copy-on-write strings and their transactional-memory twins (about 25 KB of the program read
// from the medium). Here the same faults throw this program's Exception with the library's
// message, formatted as the library does; the program catches std::exception everywhere and
// shows only what(), so what the user sees is the same. Memory faults keep their own types.
//
// These definitions take the library's place only because the link finds them before it
// searches the library. A fault thrown through a function not defined here would bring the
// library's file back, and the link then fails with "multiple definition": define that one
// here too.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "Exceptions.h"

namespace {

// The library's own format language: %s, %zu and %%; anything else is copied as it stands.
std::string FormatFault(const char* format, va_list args) {
  std::string text;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      text += va_arg(args, const char*);
      ++p;
    } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
      text += std::to_string(va_arg(args, std::size_t));
      p += 2;
    } else if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

}  // namespace

namespace std {

void __throw_logic_error(const char* message) {
  throw Exception(message);
}
void __throw_length_error(const char* message) {
  throw Exception(message);
}
void __throw_invalid_argument(const char* message) {
  throw Exception(message);
}
void __throw_out_of_range(const char* message) {
  throw Exception(message);
}
void __throw_out_of_range_fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatFault(format, args);
  va_end(args);
  throw Exception(std::move(message));
}
void __throw_bad_alloc() {
  throw std::bad_alloc();
}
void __throw_bad_array_new_length() {
  throw std::bad_array_new_length();
}

}  // namespace std
