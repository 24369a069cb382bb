#include "LayoutReader.h"

#include <deque>

#include "Component.h"
#include "Control.h"
#include "Form.h"
#include "Watched.h"
#include "WinControl.h"

TLayoutReader::TLayoutReader(TForm& root, const TClassRegistry& classes, TPictureFormats& pictures)
    : root_(root), classes_(classes), pictures_(pictures) {}

void TLayoutReader::FailAt(int line, const std::string& property, const std::string& what) const {
  std::string message = "Layout " + source_ + ", Zeile " + std::to_string(line);
  if (!property.empty()) message += ", Eigenschaft " + property;
  throw ELayoutError(message + ": " + what);
}

void TLayoutReader::Fail(const std::string& what) const {
  FailAt(line_, property_, what);
}

const TComponentClass& TLayoutReader::RootClass() const {
  // A form class of the program is usually not registered itself; it has the form's properties.
  if (const TComponentClass* cls = classes_.Find(root_.ClassName())) return *cls;
  if (const TComponentClass* cls = classes_.Find("TForm")) return *cls;
  throw ELayoutError("Layout " + source_ + ": Klasse TForm nicht registriert");
}

void TLayoutReader::Read(std::string_view text, const std::string& source) {
  source_ = source;
  const TLayoutObject tree = TLayoutParser(text, source).Parse();
  if (!SameText(tree.ClassName, root_.ClassName()))
    FailAt(tree.Line, "",
           "das Layout geh\366rt zu " + tree.ClassName + ", nicht zu " + root_.ClassName());
  root_.BeginLoading();
  loaded_.push_back(&root_);
  line_ = tree.Line;
  try {
    root_.SetName(tree.Name);
  } catch (const ELayoutError&) {
    throw;
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  ReadObject(tree, root_, RootClass());

  for (const Fixup& fixup : fixups_) {
    TComponent* target = root_.FindComponent(fixup.Target);
    if (target == nullptr)
      FailAt(fixup.Line, fixup.Property, "Komponente " + fixup.Target + " nicht gefunden");
    line_ = fixup.Line;
    property_ = fixup.Property;
    try {
      fixup.Apply(target);
    } catch (const ELayoutError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  property_.clear();
  // A Loaded handler may free components; only those still alive hear of it.
  std::deque<TWatched<TComponent>> alive;
  for (TComponent* component : loaded_) alive.emplace_back(component);
  for (auto& component : alive)
    if (component) component->Loaded();
}

void TLayoutReader::ReadObject(const TLayoutObject& object, TComponent& component,
                               const TComponentClass& cls) {
  for (const TLayoutProperty& p : object.Properties) ApplyProperty(component, cls, p);
  // A control that follows its parent's font takes it after its own properties.
  if (auto* control = dynamic_cast<TControl*>(&component);
      control != nullptr && control != &root_ && control->ParentFont())
    control->SetParentFont(true);
  TComponent* parent = &component;
  if (dynamic_cast<TWinControl*>(&component) == nullptr) parent = &root_;
  for (const TLayoutObject& child : object.Children) ReadChild(child, parent);
}

void TLayoutReader::ReadChild(const TLayoutObject& object, TComponent* parent) {
  line_ = object.Line;
  property_.clear();
  const TComponentClass* cls = classes_.Find(object.ClassName);
  if (cls == nullptr || !cls->Factory()) Fail("Klasse " + object.ClassName + " nicht gefunden");
  TComponent* component = cls->Factory()(&root_);
  component->BeginLoading();
  loaded_.push_back(component);
  try {
    component->SetName(object.Name);
    if (auto* control = dynamic_cast<TControl*>(component))
      control->SetParent(static_cast<TWinControl*>(dynamic_cast<TWinControl*>(parent)));
  } catch (const ELayoutError&) {
    throw;
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  ReadObject(object, *component, *cls);
}

void TLayoutReader::ApplyProperty(TComponent& component, const TComponentClass& cls,
                                  const TLayoutProperty& p) {
  line_ = p.Line;
  property_ = p.Name;
  const TPropertySetter* setter = cls.FindProperty(p.Name);
  if (setter == nullptr) Fail("unbekannte Eigenschaft von " + cls.Name());
  try {
    (*setter)(component, p.Value, *this);
  } catch (const ELayoutError&) {
    throw;
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  property_.clear();
}

void TLayoutReader::Reference(const TLayoutValue& value, std::function<void(TComponent*)> apply) {
  if (value.Type != TLayoutValue::Kind::Identifier) Fail("Komponentenname erwartet");
  fixups_.push_back({value.Text, line_, property_, std::move(apply)});
}
