#pragma once
// The typed face of TWatchLink: a T* that becomes null when the component is destroyed.
//
//   TWatched<TControl> guard(control);
//   control->Click();            // may free the control
//   if (!guard) return;          // it did; touch nothing of it

#include <type_traits>

#include "Component.h"
#include "WatchLink.h"

template <class T>
class TWatched {
  static_assert(std::is_base_of<TComponent, T>::value, "only components can be watched");

 public:
  TWatched() = default;
  TWatched(T* target) : link_(target) {}  // NOLINT: as convenient as the raw pointer

  TWatched& operator=(T* target) {
    link_.Reset(target);
    return *this;
  }

  T* Get() const { return static_cast<T*>(link_.Get()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  TWatchLink link_;
};
