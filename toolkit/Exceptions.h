#pragma once
// Faults that the application's message loop catches and reports.
// Their messages are Windows-1252 text, like every string the program shows; letters beyond
// ASCII are written as octal escapes in the sources ("\374" is a u with diaeresis).

#include <exception>
#include <string>
#include <utility>

// Derived from std::exception itself: std::runtime_error would bring the library's whole
// family of exception classes and their copy-on-write strings into the Windows program (see
// launcher/LibraryFaults_win32.cpp), and what() is all anyone reads of a fault here.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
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
