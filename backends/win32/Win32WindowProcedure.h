#pragma once
// The window procedure of a class of window objects: the object handed to CreateWindowExA as the
// creation parameter receives its window's messages through its private
// Handle(message, wParam, lParam), from WM_NCCREATE on. TWindow befriends this class.

#include "Win32Api.h"

template <class TWindow>
class TWin32WindowProcedure {
 public:
  static LRESULT CALLBACK Route(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
      self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      self->handle_ = handle;
      SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages before WM_NCCREATE, and any for a window the object no longer owns.
    if (self == nullptr || self->handle_ != handle)
      return DefWindowProcA(handle, message, wParam, lParam);
    try {
      return self->Handle(message, wParam, lParam);
    } catch (...) {
      // Only queueing can fail here (out of memory); the message then goes unheard.
      return DefWindowProcA(handle, message, wParam, lParam);
    }
  }
};
