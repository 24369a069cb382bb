#pragma once
// Builds a form's components from its stored layout.
//
// In this order: the form takes its own stored properties; each component in stored order is
// created with the form as owner, marked csLoading, placed on its parent before any property,
// given its stored properties in stored order, and then, if it follows its parent's font,
// a copy of that font; references to other components are only noted while reading and are
// resolved once the whole layout is read, in reading order; last, every component is told
// that loading has ended (Loaded), in reading order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ComponentClass.h"
#include "LayoutParser.h"
#include "PropertyReader.h"

class TComponent;
class TForm;
class TPictureFormats;

class TLayoutReader : private TPropertyReader {
 public:
  TLayoutReader(TForm& root, const TClassRegistry& classes, TPictureFormats& pictures);
  // `source` names the layout in messages. Throws ELayoutError naming the line and property.
  void Read(std::string_view text, const std::string& source);

 private:
  struct Fixup {
    std::string Target;
    int Line;
    std::string Property;
    std::function<void(TComponent*)> Apply;
  };

  void ReadObject(const TLayoutObject& object, TComponent& component, const TComponentClass& cls);
  void ReadChild(const TLayoutObject& object, TComponent* parent);
  void ApplyProperty(TComponent& component, const TComponentClass& cls, const TLayoutProperty& p);
  const TComponentClass& RootClass() const;
  [[noreturn]] void FailAt(int line, const std::string& property, const std::string& what) const;

  // TPropertyReader
  void Reference(const TLayoutValue& value, std::function<void(TComponent*)> apply) override;
  TForm& Root() const override { return root_; }
  TPictureFormats& Pictures() const override { return pictures_; }
  [[noreturn]] void Fail(const std::string& what) const override;
  using TPropertyReader::Reject;

  TForm& root_;
  const TClassRegistry& classes_;
  TPictureFormats& pictures_;
  std::string source_;
  int line_ = 0;
  std::string property_;
  std::vector<Fixup> fixups_;
  std::vector<TComponent*> loaded_;
};
