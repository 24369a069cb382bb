#pragma once
// The error boxes: a fault inside the loop is shown in a box owned by the taskbar window while
// the program's windows are disabled; the last-chance box is task-modal and owned by nobody.

#include <string>

#include "Backend.h"

class TWin32Session;

class TWin32MessageBox {
 public:
  // Returns when the user has closed the box. Text and caption are Windows-1252, as the ANSI
  // API takes them.
  static void Show(TWin32Session& session, const std::string& caption, const std::string& text,
                   TMessageBoxKind kind);
};
