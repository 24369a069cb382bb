#pragma once
// What a property setter gets besides its value: conversions that reject what does not fit,
// the form's handlers by name, references that wait until the whole layout is read, and a
// fault that names the layout, the line and the property.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LayoutTree.h"
#include "Object.h"
#include "Types.h"

class TComponent;
class TForm;
class TPictureFormats;

class TPropertyReader {
 public:
  using TEnumTable = std::initializer_list<std::pair<const char*, int>>;

  virtual ~TPropertyReader() = default;

  int Integer(const TLayoutValue& value) const;
  bool Boolean(const TLayoutValue& value) const;
  std::string String(const TLayoutValue& value) const;
  // A number ($00BBGGRR) or a colour name (clBlack, clSilver, clWindowText, clNone, ...).
  TColor Color(const TLayoutValue& value) const;
  int Enum(const TLayoutValue& value, TEnumTable table) const;
  unsigned Set(const TLayoutValue& value, TEnumTable table) const;
  // The payload of a binary value; its format must be `format`.
  const std::vector<std::uint8_t>& Binary(const TLayoutValue& value, std::string_view format) const;
  // The form's handler of that name, bound now: a click handler, or a mouse handler.
  TNotifyEvent Method(const TLayoutValue& value) const;
  TMouseEvent MouseMethod(const TLayoutValue& value) const;
  // Notes a reference to another component of the form; `apply` runs with it once the whole
  // layout has been read, in reading order.
  virtual void Reference(const TLayoutValue& value, std::function<void(TComponent*)> apply) = 0;

  virtual TForm& Root() const = 0;
  virtual TPictureFormats& Pictures() const = 0;
  // Throws ELayoutError naming the layout, the line and the property.
  [[noreturn]] void Reject(const std::string& what) const;

 protected:
  virtual void Fail(const std::string& what) const = 0;

 private:
  void Expect(const TLayoutValue& value, TLayoutValue::Kind kind, const char* what) const;
  // Rejects a name that is no method, or one whose parameters `found` does not have.
  template <class TEventSlot>
  TEventSlot Bound(const TLayoutValue& value, const TEventSlot* found) const;
};
