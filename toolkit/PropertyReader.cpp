/*
 * Converts the values of a parsed layout into the numbers, strings, colours, bit sets and event
 * handlers that property setters take. A conversion checks the kind of the value, then its range
 * or name, and hands a mismatch to Reject, which throws through the derived class's Fail, so
 * nothing is returned for a value that does not fit. Handler names are looked up on the form that
 * Root() returns.
 */
#include "PropertyReader.h"

#include <limits>

#include "Component.h"
#include "Exceptions.h"
#include "Form.h"

void TPropertyReader::Reject(const std::string& what) const {
  Fail(what);
  throw Exception(what);  // Fail always throws; this only tells the compiler so
}

void TPropertyReader::Expect(const TLayoutValue& value, TLayoutValue::Kind kind,
                             const char* what) const {
  if (value.Type != kind) Reject(std::string(what) + " erwartet");
}

int TPropertyReader::Integer(const TLayoutValue& value) const {
  Expect(value, TLayoutValue::Kind::Integer, "Zahl");
  // Checked before the narrowing cast: 2147483648 is rejected here instead of turning into a
  // negative int.
  if (value.Integer < std::numeric_limits<std::int32_t>::min() ||
      value.Integer > std::numeric_limits<std::int32_t>::max())
    Reject("Zahl au\337erhalb des Bereichs");
  return static_cast<int>(value.Integer);
}

bool TPropertyReader::Boolean(const TLayoutValue& value) const {
  // Only the two identifiers pass; a number such as 1 fails the kind check in Enum.
  return Enum(value, {{"False", 0}, {"True", 1}}) != 0;
}

std::string TPropertyReader::String(const TLayoutValue& value) const {
  Expect(value, TLayoutValue::Kind::String, "Zeichenkette");
  return value.Text;
}

TColor TPropertyReader::Color(const TLayoutValue& value) const {
  if (value.Type == TLayoutValue::Kind::Integer) {
    // The range covers both the signed and the unsigned spelling of a 32-bit colour: -16777211 and
    // 4278190085 both become the bits 0xFF000005.
    if (value.Integer < std::numeric_limits<std::int32_t>::min() || value.Integer > 0xFFFFFFFFLL)
      Reject("Farbe au\337erhalb des Bereichs");
    return static_cast<TColor>(static_cast<std::uint32_t>(value.Integer));
  }
  return static_cast<TColor>(Enum(value, {{"clBlack", clBlack},
                                          {"clWhite", clWhite},
                                          {"clSilver", clSilver},
                                          {"clGray", clGray},
                                          {"clNone", clNone},
                                          {"clDefault", clDefault},
                                          {"clWindowText", clWindowText},
                                          {"clWindow", clWindow},
                                          {"clBtnFace", clBtnFace}}));
}

// The first matching entry wins. Since a name outside the table throws, callers may cast the
// result straight to the enumeration their table was built from.
int TPropertyReader::Enum(const TLayoutValue& value, TEnumTable table) const {
  Expect(value, TLayoutValue::Kind::Identifier, "Bezeichner");
  for (const auto& [name, number] : table)
    if (SameText(name, value.Text)) return number;
  Reject("unbekannter Wert " + value.Text);
}

// The table's numbers must be bit masks, because they are ORed together. An empty set gives 0, a
// repeated item changes nothing, and one unknown item rejects the whole set.
unsigned TPropertyReader::Set(const TLayoutValue& value, TEnumTable table) const {
  Expect(value, TLayoutValue::Kind::Set, "Menge");
  unsigned bits = 0;
  for (const std::string& item : value.Items) {
    bool found = false;
    for (const auto& [name, number] : table)
      if (SameText(name, item)) {
        bits |= static_cast<unsigned>(number);
        found = true;
      }
    if (!found) Reject("unbekanntes Mengenelement " + item);
  }
  return bits;
}

// The result refers into `value`, so it must not be used after the layout value is gone.
const std::vector<std::uint8_t>& TPropertyReader::Binary(const TLayoutValue& value,
                                                         std::string_view format) const {
  Expect(value, TLayoutValue::Kind::Binary, "Bin\344rdaten");
  if (value.Text != format) Reject("Bin\344rdaten im Format " + std::string(format) + " erwartet");
  return value.Bytes;
}

// `found` is the form's slot or null. On null, HasMethod only picks the message: the name exists
// with other parameters, or not at all.
template <class TEventSlot>
TEventSlot TPropertyReader::Bound(const TLayoutValue& value, const TEventSlot* found) const {
  if (found != nullptr) return *found;
  if (Root().HasMethod(value.Text))
    Reject("Methode " + value.Text + " passt nicht zu diesem Ereignis");
  Reject("Methode " + value.Text + " nicht gefunden");
}

TNotifyEvent TPropertyReader::Method(const TLayoutValue& value) const {
  Expect(value, TLayoutValue::Kind::Identifier, "Methodenname");
  return Bound(value, Root().FindMethod(value.Text));
}

TMouseEvent TPropertyReader::MouseMethod(const TLayoutValue& value) const {
  Expect(value, TLayoutValue::Kind::Identifier, "Methodenname");
  return Bound(value, Root().FindMouseMethod(value.Text));
}
