#include "Win32Session.h"

#include <algorithm>

#include "Win32Window.h"

TWin32Session::TWin32Session(HINSTANCE instance, const TWin32Features& features)
    : instance_(instance), features_(features) {
  icon_ = LoadIconA(instance_, "MAINICON");
  if (icon_ == nullptr) icon_ = LoadIconA(nullptr, IDI_APPLICATION);
  arrowCursor_ = LoadCursorA(nullptr, IDC_ARROW);
  handCursor_ = features_.HandCursor;
  if (handCursor_ == nullptr) handCursor_ = LoadCursorA(instance_, "HANDPOINT");
  if (handCursor_ == nullptr) handCursor_ = arrowCursor_;
}

TWin32Session::~TWin32Session() {
  // The taskbar window goes before its class.
  appWindow_.reset();
}

bool TWin32Session::Pop(TEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void TWin32Session::Forget(const TNativeWindow* window) {
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [window](const TEvent& e) { return e.Window == window; }),
                events_.end());
}

void TWin32Session::CreateAppWindow(const std::string& title) {
  if (appWindow_ != nullptr) {
    appWindow_->SetTitle(title);
    return;
  }
  if (appClass_ == nullptr)
    appClass_ = std::make_unique<TWin32WindowClass>(
        instance_, "TavrinorApplication", &TWin32WindowProcedure<TWin32AppWindow>::Route, 0, icon_);
  appWindow_ = std::make_unique<TWin32AppWindow>(*this, *appClass_, title);
}

TWin32AppWindow& TWin32Session::AppWindow() {
  if (appWindow_ == nullptr) CreateAppWindow("");
  return *appWindow_;
}

const TWin32WindowClass& TWin32Session::WindowClass() {
  // Double clicks on: the second press of a double click is a message of its own.
  if (windowClass_ == nullptr)
    windowClass_ = std::make_unique<TWin32WindowClass>(instance_, "TavrinorWindow",
                                                       &TWin32WindowProcedure<TWin32Window>::Route,
                                                       CS_DBLCLKS, icon_);
  return *windowClass_;
}

void TWin32Session::Add(TWin32Window* window) {
  windows_.push_back(window);
}

void TWin32Session::Remove(TWin32Window* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  VisibilityChanged();
}

TWin32Window* TWin32Session::Find(HWND handle) const {
  if (handle == nullptr) return nullptr;
  for (TWin32Window* window : windows_)
    if (window->Handle() == handle) return window;
  return nullptr;
}

void TWin32Session::VisibilityChanged() {
  if (appWindow_ == nullptr) return;
  const bool anyVisible = std::any_of(windows_.begin(), windows_.end(),
                                      [](const TWin32Window* w) { return w->Visible(); });
  appWindow_->SetEntryShown(anyVisible);
}

const TWin32AccessibleRuntime* TWin32Session::Accessibility() {
  if (!accessibilityLoaded_) {
    accessibilityLoaded_ = true;
    auto runtime = std::make_unique<TWin32AccessibleRuntime>();
    if (runtime->Available()) accessibility_ = std::move(runtime);
  }
  return accessibility_.get();
}
