#include "WatchLink.h"

#include "Component.h"

TWatchLink::TWatchLink(TComponent* target) {
  Attach(target);
}

TWatchLink::TWatchLink(const TWatchLink& other) {
  Attach(other.target_);
}

TWatchLink& TWatchLink::operator=(const TWatchLink& other) {
  if (this != &other) Reset(other.target_);
  return *this;
}

TWatchLink::~TWatchLink() {
  Detach();
}

void TWatchLink::Reset(TComponent* target) {
  if (target == target_) return;
  Detach();
  Attach(target);
}

void TWatchLink::Attach(TComponent* target) {
  if (target == nullptr || (target->ComponentState() & csDestroying) != 0) return;
  target_ = target;
  target_->watchers_.push_back(this);
}

void TWatchLink::Detach() {
  if (target_ == nullptr) return;
  auto& list = target_->watchers_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == this) {
      list.erase(it);
      break;
    }
  }
  target_ = nullptr;
}
