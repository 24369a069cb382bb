#include "Win32MessageBox.h"

#include <vector>

#include "Win32Api.h"
#include "Win32Session.h"
#include "Win32Window.h"

void TWin32MessageBox::Show(TWin32Session& session, const std::string& caption,
                            const std::string& text, TMessageBoxKind kind) {
  if (kind == TMessageBoxKind::TaskModalError) {
    // Without an owner MB_TASKMODAL disables every top-level window of the thread itself.
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  // The box is modal for the whole program, not only for its owner: clicks on the program's
  // windows must wait until it is closed.
  const HWND active = GetActiveWindow();
  std::vector<HWND> disabled;
  for (const TWin32Window* window : session.Windows()) {
    const HWND handle = window->Handle();
    if (IsWindowVisible(handle) && IsWindowEnabled(handle)) {
      EnableWindow(handle, FALSE);
      disabled.push_back(handle);
    }
  }
  MessageBoxA(session.AppWindow().Handle(), text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
  for (const HWND handle : disabled)
    if (IsWindow(handle)) EnableWindow(handle, TRUE);
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
}
