#include "Win32AppWindow.h"

#include "Exceptions.h"
#include "Win32Session.h"
#include "Win32WindowClass.h"

TWin32AppWindow::TWin32AppWindow(TWin32Session& session, const TWin32WindowClass& windowClass,
                                 const std::string& title)
    : session_(session) {
  // A captioned popup of no size in the middle of the screen: the caption and the window menu
  // are what the taskbar entry offers, and no pixel of it ever shows.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
  CreateWindowExA(0, windowClass.Name(), title.c_str(), style, GetSystemMetrics(SM_CXSCREEN) / 2,
                  GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, session.Instance(),
                  this);
  if (handle_ == nullptr) throw Exception("Das Programmfenster l\344sst sich nicht anlegen");
  SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(session.Icon()));
  TrimWindowMenu();
}

TWin32AppWindow::~TWin32AppWindow() {
  if (handle_ != nullptr) DestroyWindow(handle_);
}

void TWin32AppWindow::TrimWindowMenu() {
  // Restore, minimise and close only: the entry is never maximised, sized or moved.
  HMENU menu = GetSystemMenu(handle_, FALSE);
  if (menu == nullptr) return;
  DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
}

void TWin32AppWindow::SetTitle(const std::string& title) {
  SetWindowTextA(handle_, title.c_str());
}

void TWin32AppWindow::SetEntryShown(bool shown) {
  if (IsIconic(handle_)) return;
  if ((IsWindowVisible(handle_) != FALSE) == shown) return;
  ShowWindow(handle_, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TWin32AppWindow::Minimize() {
  ShowWindow(handle_, SW_SHOWMINNOACTIVE);
}

LRESULT TWin32AppWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The window menu's close: the toolkit closes the main window, which ends the program.
      session_.Push(TEvent::OfProgram(TEventKind::CloseRequest));
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != FALSE) session_.Push(TEvent::OfProgram(TEventKind::EndSession));
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        const LRESULT result = DefWindowProcA(handle_, message, wParam, lParam);
        session_.Push(TEvent::OfProgram(TEventKind::Restore));
        return result;
      }
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}
