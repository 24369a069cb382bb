#include "SdlWindowList.h"

#include <algorithm>

#include "SdlWindow.h"

void TSdlWindowList::Add(TSdlWindow& window) {
  windows_.push_back(&window);
}

void TSdlWindowList::Remove(const TSdlWindow& window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
  if (captureHolder_ == &window) captureHolder_ = nullptr;
}

TSdlWindow* TSdlWindowList::Find(Uint32 id) const {
  for (TSdlWindow* window : windows_)
    if (window->Id() == id) return window;
  return nullptr;
}

TSdlWindow* TSdlWindowList::Find(const SDL_Window* handle) const {
  if (handle == nullptr) return nullptr;
  for (TSdlWindow* window : windows_)
    if (window->Handle() == handle) return window;
  return nullptr;
}
