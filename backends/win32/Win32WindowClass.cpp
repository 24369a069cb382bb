#include "Win32WindowClass.h"

#include "Exceptions.h"

TWin32WindowClass::TWin32WindowClass(HINSTANCE instance, std::string name, WNDPROC procedure,
                                     UINT style, HICON icon)
    : instance_(instance), name_(std::move(name)) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance_;
  wc.hIcon = icon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // No background brush: the window paints every pixel itself, so nothing flickers.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = name_.c_str();
  if (RegisterClassExA(&wc) == 0) throw Exception("Fensterklasse " + name_ + " nicht registriert");
}

TWin32WindowClass::~TWin32WindowClass() {
  UnregisterClassA(name_.c_str(), instance_);
}
