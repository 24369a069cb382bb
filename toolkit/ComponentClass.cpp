#include "ComponentClass.h"

#include "Component.h"
#include "Exceptions.h"

TComponentClass::TComponentClass(std::string name, const TComponentClass* parent,
                                 TComponentFactory factory)
    : name_(std::move(name)), parent_(parent), factory_(std::move(factory)) {}

TComponentClass& TComponentClass::Property(std::string name, TPropertySetter setter) {
  properties_.emplace_back(std::move(name), setter);
  return *this;
}

const TPropertySetter* TComponentClass::FindProperty(std::string_view name) const {
  for (const TComponentClass* c = this; c != nullptr; c = c->parent_)
    for (const auto& [propertyName, setter] : c->properties_)
      if (SameText(propertyName, name)) return &setter;
  return nullptr;
}

TComponentClass& TClassRegistry::Register(std::string name, const TComponentClass* parent,
                                          TComponentFactory factory) {
  // Classes refer to their parents by address, so a registered class is never replaced.
  if (Find(name) != nullptr) throw Exception("Klasse " + name + " ist bereits registriert");
  classes_.push_back(
      std::make_unique<TComponentClass>(std::move(name), parent, std::move(factory)));
  return *classes_.back();
}

const TComponentClass* TClassRegistry::Find(std::string_view name) const {
  for (const auto& c : classes_)
    if (SameText(c->Name(), name)) return c.get();
  return nullptr;
}
