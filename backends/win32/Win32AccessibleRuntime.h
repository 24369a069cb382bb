#pragma once
// The accessibility runtime of the system, found at run time: oleacc.dll, ole32.dll and
// oleaut32.dll, and USER32's NotifyWinEvent. Windows 95 without the accessibility update has
// none of them, so the program imports none: where they are missing, Available() is false and
// the window answers assistive technology as any window does.
//
// Made on the GUI thread at the first request of a client; COM is initialised there for that
// thread and uninitialised again when this goes.

#include <string>

#include "Win32Api.h"
// After windows.h: COM's types and the IAccessible interface, declared only, never imported.
#include <ole2.h>
#include <oleacc.h>

class TWin32AccessibleRuntime {
 public:
  TWin32AccessibleRuntime();
  ~TWin32AccessibleRuntime();
  TWin32AccessibleRuntime(const TWin32AccessibleRuntime&) = delete;
  TWin32AccessibleRuntime& operator=(const TWin32AccessibleRuntime&) = delete;

  // Every function below was found and COM is initialised on this thread.
  bool Available() const { return available_; }

  LRESULT ResultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const {
    return lresultFromObject_(iid, wParam, object);
  }
  // The system's own object for the window's client area, or nullptr.
  IAccessible* CreateStdClient(HWND window) const;
  // A BSTR of `text` in Windows-1252, converted exactly; nullptr when out of memory.
  BSTR AllocString(const std::string& text) const;
  // Cuts every client's proxy of `object`, so that they hold it no longer.
  void Disconnect(IUnknown* object) const {
    if (coDisconnectObject_ != nullptr) coDisconnectObject_(object, 0);
  }
  // Tells listening clients about a change; nothing where the system cannot.
  void Notify(DWORD event, HWND window, LONG object, LONG child) const {
    if (notifyWinEvent_ != nullptr) notifyWinEvent_(event, window, object, child);
  }

 private:
  using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
  using CoInitializeFn = HRESULT(WINAPI*)(LPVOID);
  using CoUninitializeFn = void(WINAPI*)();
  using CoDisconnectObjectFn = HRESULT(WINAPI*)(LPUNKNOWN, DWORD);
  using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);
  using NotifyWinEventFn = void(WINAPI*)(DWORD, HWND, LONG, LONG);

  HMODULE ole32_ = nullptr;
  HMODULE oleaut32_ = nullptr;
  HMODULE oleacc_ = nullptr;
  LresultFromObjectFn lresultFromObject_ = nullptr;
  CreateStdAccessibleObjectFn createStdAccessibleObject_ = nullptr;
  CoUninitializeFn coUninitialize_ = nullptr;
  CoDisconnectObjectFn coDisconnectObject_ = nullptr;
  SysAllocStringLenFn sysAllocStringLen_ = nullptr;
  NotifyWinEventFn notifyWinEvent_ = nullptr;
  bool comInitialized_ = false;
  bool available_ = false;
};

// The UTF-16 code unit of each Windows-1252 byte; the five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their value, as Windows maps them.
wchar_t Cp1252ToUtf16(unsigned char byte);
std::wstring Cp1252ToUtf16(const std::string& text);

// The interface identifiers, defined here: MinGW's liboleacc.a has IID_IAccessible as an import
// thunk, and the program links no import library of these DLLs.
extern const IID kIidIUnknown;
extern const IID kIidIDispatch;
extern const IID kIidIAccessible;
