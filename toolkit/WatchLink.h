#pragma once
// A pointer to a component that turns null the moment the component starts being destroyed.
// Code that calls out to handlers keeps one, because a handler may free the very control it
// runs for, or the whole form, and the caller must notice before touching it again.

class TComponent;

class TWatchLink {
 public:
  TWatchLink() = default;
  // A component that is already being destroyed gives an empty link.
  explicit TWatchLink(TComponent* target);
  TWatchLink(const TWatchLink& other);
  TWatchLink& operator=(const TWatchLink& other);
  ~TWatchLink();

  TComponent* Get() const { return target_; }
  void Reset(TComponent* target = nullptr);

 private:
  friend class TComponent;

  void Attach(TComponent* target);
  void Detach();

  TComponent* target_ = nullptr;
};
