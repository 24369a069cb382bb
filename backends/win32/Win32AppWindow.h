#pragma once
// The program's hidden top-level window: it stands for the program on the taskbar with the
// title and the icon, owns the program's windows (which so have no taskbar entry of their
// own) and hears the requests made to the program as a whole: close from its window menu,
// restore from the taskbar, and the end of the Windows session.
//
// It is never seen itself: a popup of no size. Its taskbar entry shows while a window of the
// program is visible, and while the program is minimised.

#include <string>

#include "Win32Api.h"
#include "Win32WindowProcedure.h"

class TWin32Session;
class TWin32WindowClass;

class TWin32AppWindow {
 public:
  // Throws Exception when Windows refuses the window.
  TWin32AppWindow(TWin32Session& session, const TWin32WindowClass& windowClass,
                  const std::string& title);
  ~TWin32AppWindow();
  TWin32AppWindow(const TWin32AppWindow&) = delete;
  TWin32AppWindow& operator=(const TWin32AppWindow&) = delete;

  HWND Handle() const { return handle_; }
  void SetTitle(const std::string& title);
  // Shows or hides the taskbar entry; a minimised program keeps it until it is restored.
  void SetEntryShown(bool shown);
  // Only the taskbar entry remains, and nothing is activated.
  void Minimize();

 private:
  friend class TWin32WindowProcedure<TWin32AppWindow>;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void TrimWindowMenu();

  TWin32Session& session_;
  HWND handle_ = nullptr;
};
