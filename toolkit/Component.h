#pragma once
// The component model: ownership, names, removal notices and the loading state.
//
// Ownership. A component created with an owner is owned by it and destroyed with it; creating
// one is `new TLabel(form)`, and from then on the owner is the only one who deletes it (or
// `Free()`, which deletes it at once and takes it out of its owner). A component without an
// owner belongs to whoever created it, typically a std::unique_ptr.
//
// Destruction, in this order:
//   1. csDestroying is set and every TWatchLink to the component turns null;
//   2. each free-notification partner receives Notification(this, opRemove);
//   3. the owned components are destroyed, the last created first; each one's removal notifies
//      the components still left (see 4);
//   4. the component leaves its owner, which calls Notification(this, opRemove) on itself; the
//      default Notification passes it on to every component the owner still owns.
// C++ runs derived destructors before ours. A class whose members must outlive its owned
// components (a form with its back buffer and native window) calls BeginTeardown() first
// thing in its destructor; the remaining steps then find nothing left to do.

#include <string>
#include <string_view>
#include <vector>

#include "Object.h"
#include "Types.h"

enum TComponentStateFlag : unsigned {
  csLoading = 1u << 0,     // a layout reader is applying stored properties
  csDestroying = 1u << 1,  // destruction has begun
};
using TComponentState = unsigned;

class TWatchLink;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  std::string ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Throws Exception for an index outside 0 .. ComponentCount() - 1.
  TComponent* Components(int index) const;
  // The owned component of that name, compared without regard to ASCII case; nullptr if none.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  // Throws Exception when `name` is not an identifier or another component of the same owner
  // already carries it. An empty name is always allowed.
  virtual void SetName(const std::string& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  // A layout reader marks each component it creates; Loaded() ends the mark.
  void BeginLoading() { state_ |= csLoading; }
  // Called by the layout reader once every stored property and reference has been applied.
  virtual void Loaded();

  // Takes `component` over from its current owner, if any, and tells every owned component.
  void InsertComponent(TComponent* component);
  // Lets go of `component` without destroying it; this component and every component it still
  // owns receive Notification(component, opRemove).
  void RemoveComponent(TComponent* component);

  // Links this component and `component` so that each hears of the other's destruction through
  // Notification(..., opRemove). Nothing is linked when both have the same owner: the owner's
  // removal notices reach them already.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // opInsert / opRemove of `AComponent`. The default drops a free-notification link to a
  // removed component and passes the notice on to every owned component, last first.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // Destroys the component now; nothing when its destruction has already begun.
  void Free();

 protected:
  // Steps 1 to 3 of destruction, for a destructor that must run them while its own members
  // are still alive. Safe to call more than once.
  void BeginTeardown();
  // Destroys every owned component, the last created first, while this one lives on.
  void DestroyComponents();

 private:
  friend class TWatchLink;

  void MarkDestroying();
  void RemoveFreeNotifications();
  void ValidateName(const std::string& name) const;

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  std::vector<TWatchLink*> watchers_;
  std::string name_;
  TComponentState state_ = 0;
  int tag_ = 0;
};

// ASCII case-insensitive equality, as names of components and methods compare.
bool SameText(std::string_view a, std::string_view b);
