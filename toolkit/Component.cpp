/*
 * Keeps a tree of owned components in which each child holds a pointer back to its owner and each
 * owner holds a list of its children in insertion order. Insertion and removal update both sides
 * first and only then send a notice down through the owned components. Components with different
 * owners can also be linked in pairs, so that the end of one reaches the other. Destruction
 * detaches watchers, then partners, then children, and leaves the owner last.
 */
#include "Component.h"

#include <algorithm>

#include "Exceptions.h"
#include "WatchLink.h"

namespace {

bool IsIdentifier(const std::string& name) {
  const auto alpha = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  if (name.empty() || !alpha(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

void Erase(std::vector<TComponent*>& list, TComponent* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The name is still empty here, so the insertion can't fail on a duplicate. The new component also
// gets the opInsert notice, handled by the base Notification because derived constructors haven't
// run yet.
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  BeginTeardown();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw Exception("Listenindex \374berschreitet das Maximum (" + std::to_string(index) + ")");
  return components_[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::ValidateName(const std::string& name) const {
  if (name.empty()) return;
  if (!IsIdentifier(name)) throw Exception("'" + name + "' ist kein g\374ltiger Komponentenname");
  if (owner_ == nullptr) return;
  const TComponent* other = owner_->FindComponent(name);
  // Finding itself is allowed, so a component called "Label1" can be renamed to "LABEL1" although
  // the lookup ignores case.
  if (other != nullptr && other != this)
    throw Exception("Eine Komponente mit der Bezeichnung " + name + " existiert bereits");
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  ValidateName(name);
  name_ = name;
}

void TComponent::Loaded() {
  state_ &= ~static_cast<unsigned>(csLoading);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component == nullptr || component->owner_ == this) return;
  if (component == this) throw Exception("Eine Komponente kann sich nicht selbst besitzen");
  // Checked before anything changes, so a name clash leaves the component with its current owner.
  if (!component->name_.empty()) {
    const TComponent* other = FindComponent(component->name_);
    if (other != nullptr)
      throw Exception("Eine Komponente mit der Bezeichnung " + component->name_ +
                      " existiert bereits");
  }
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component == nullptr || component->owner_ != this) return;
  Erase(components_, component);
  // Cleared before the notice goes out, so receivers see the component already without an owner.
  component->owner_ = nullptr;
  Notification(component, opRemove);
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (owner_ != nullptr && component->owner_ == owner_) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) != freeNotifies_.end())
    return;
  freeNotifies_.push_back(component);
  // Stored on both sides, so whichever component dies first finds the other in its own list.
  component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  Erase(freeNotifies_, component);
  Erase(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // A receiver may free components while we walk, so walk by index and re-check the bound.
  for (std::size_t i = components_.size(); i > 0;) {
    --i;
    // For example, if three components shrink to one while index 2 is being notified, the next
    // index 1 is out of range and drops to 0.
    if (i >= components_.size()) {
      if (components_.empty()) break;
      i = components_.size() - 1;
    }
    components_[i]->Notification(AComponent, Operation);
  }
}

void TComponent::Free() {
  if ((state_ & csDestroying) != 0) return;
  delete this;
}

void TComponent::BeginTeardown() {
  MarkDestroying();
  RemoveFreeNotifications();
  DestroyComponents();
}

void TComponent::MarkDestroying() {
  if ((state_ & csDestroying) != 0) return;
  state_ |= csDestroying;
  for (TWatchLink* link : watchers_) link->target_ = nullptr;
  watchers_.clear();
}

void TComponent::RemoveFreeNotifications() {
  while (!freeNotifies_.empty()) {
    TComponent* partner = freeNotifies_.back();
    // Unlinking first shortens the list on every pass, which ends the loop, and the partner no
    // longer holds this component when its handler runs.
    RemoveFreeNotification(partner);
    partner->Notification(this, opRemove);
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Already on its way out (its destructor is what led here): only let go of it.
    if ((last->state_ & csDestroying) != 0) {
      // This also clears its owner pointer, so its destructor, once it resumes, skips the removal
      // from this list.
      RemoveComponent(last);
      continue;
    }
    // Its destructor takes it out of our list and notifies the components left.
    delete last;
  }
}
