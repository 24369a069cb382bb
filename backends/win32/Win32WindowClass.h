#pragma once
// A window class registered for the life of the object.

#include <string>

#include "Win32Api.h"

class TWin32WindowClass {
 public:
  // Throws Exception when Windows refuses the class.
  TWin32WindowClass(HINSTANCE instance, std::string name, WNDPROC procedure, UINT style,
                    HICON icon);
  ~TWin32WindowClass();
  TWin32WindowClass(const TWin32WindowClass&) = delete;
  TWin32WindowClass& operator=(const TWin32WindowClass&) = delete;

  const char* Name() const { return name_.c_str(); }

 private:
  HINSTANCE instance_;
  std::string name_;
};
