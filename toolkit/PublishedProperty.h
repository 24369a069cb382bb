#pragma once
// The setter of a published property whose stored value goes through one conversion of the
// reader straight into one setter method, or one event field, of the class that declares it:
//   cls.Property("Left", IntegerProperty<&TControl::SetLeft>)
//      .Property("OnClick", MethodProperty<&TControl::OnClick>);
// A property that needs more (a table of names, a reference, a part of the font) writes its own.

#include <type_traits>

#include "ComponentClass.h"
#include "PropertyReader.h"

// Internal linkage on purpose: each setter is used by the one file that registers its class,
// and a shared (COMDAT) instantiation carries unwind data of its own, which made the shipping
// 32-bit program larger than the lambdas these setters replaced; this way it is smaller.
namespace {

template <class TMember>
struct ClassOf;
// A method's pointer or a field's: M is the function type or the field's type.
template <class TClass, class M>
struct ClassOf<M TClass::*> {
  using Type = TClass;
};

template <auto Member, auto Read>
void SetPublished(TComponent& component, const TLayoutValue& value, TPropertyReader& reader) {
  using TClass = typename ClassOf<decltype(Member)>::Type;
  // The registry only hands a class's setters components of that class.
  auto& target = static_cast<TClass&>(component);
  if constexpr (std::is_member_function_pointer_v<decltype(Member)>)
    (target.*Member)((reader.*Read)(value));
  else
    target.*Member = (reader.*Read)(value);
}

template <auto Set>
constexpr TPropertySetter IntegerProperty = SetPublished<Set, &TPropertyReader::Integer>;
template <auto Set>
constexpr TPropertySetter BooleanProperty = SetPublished<Set, &TPropertyReader::Boolean>;
template <auto Set>
constexpr TPropertySetter StringProperty = SetPublished<Set, &TPropertyReader::String>;
template <auto Set>
constexpr TPropertySetter ColorProperty = SetPublished<Set, &TPropertyReader::Color>;
// Event fields: a click handler, or a mouse handler, of the form by name.
template <auto Field>
constexpr TPropertySetter MethodProperty = SetPublished<Field, &TPropertyReader::Method>;
template <auto Field>
constexpr TPropertySetter MouseMethodProperty = SetPublished<Field, &TPropertyReader::MouseMethod>;

}  // namespace
