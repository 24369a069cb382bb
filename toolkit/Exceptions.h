#pragma once
// Faults that the application's message loop catches and reports.
// Their messages are Windows-1252 text, like every string the program shows; letters beyond
// ASCII are written as octal escapes in the sources ("\374" is a u with diaeresis).

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// The silent abort: caught like any fault, but reported to nobody.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation abgebrochen") {}
};

// A JPEG picture that cannot be read: libjpeg's own message, or the reason we refused it.
class EJPEG : public Exception {
 public:
  explicit EJPEG(const std::string& message) : Exception(message) {}
};
