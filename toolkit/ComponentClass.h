#pragma once
// What a stored layout may name: component classes with their published properties. Classes
// form a chain (TLabel -> TGraphicControl -> TControl), and a property is looked up along it.
// A class is registered once at start-up; the registry is read-only while layouts are read.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LayoutTree.h"

class TComponent;
class TPropertyReader;

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
// A plain function (a lambda without captures converts): the properties are many, and a
// std::function wrapper for each cost the shipping program 13 KB.
using TPropertySetter = void (*)(TComponent& component, const TLayoutValue& value,
                                 TPropertyReader& reader);

class TComponentClass {
 public:
  // `factory` may be empty for an abstract class that only contributes properties.
  TComponentClass(std::string name, const TComponentClass* parent, TComponentFactory factory);

  const std::string& Name() const { return name_; }
  const TComponentClass* Parent() const { return parent_; }
  const TComponentFactory& Factory() const { return factory_; }

  // Properties in published order; the layout applies them in its own stored order.
  TComponentClass& Property(std::string name, TPropertySetter setter);
  // Along the class chain, names compared without regard to ASCII case; nullptr if none.
  const TPropertySetter* FindProperty(std::string_view name) const;

 private:
  std::string name_;
  const TComponentClass* parent_;
  TComponentFactory factory_;
  std::vector<std::pair<std::string, TPropertySetter>> properties_;
};

class TClassRegistry {
 public:
  // Returns the registered class, to which properties can be added. A name can be registered
  // once; a second time throws Exception.
  TComponentClass& Register(std::string name, const TComponentClass* parent,
                            TComponentFactory factory);
  // nullptr when no class of that name is registered.
  const TComponentClass* Find(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<TComponentClass>> classes_;
};
