#pragma once
// A stored layout as read from its text, before anything is created from it.
//
// The text format: one object per block, children nested inside their parent's block,
// properties in the order in which they are to be applied.
//
//   object MainForm: TMainForm
//     Caption = 'Tavrinor'
//     Font.Style = [fsBold, fsUnderline]
//     OnCreate = FormCreate
//     object Label1: TLabel
//       Caption = 'f'#252'r Win95'       <- strings are 8-bit; #NNN is one byte
//     end
//     object Image1: TImage
//       Picture.Data = TJPEGImage {      <- binary payload, base64, its format named first
//         /9j/4AAQSkZJRg...
//       }
//     end
//     object Image2: TImage
//       Picture.Data = TJPEGImage { *26279:...26279 bytes as they are... }
//     end                                <- the counted form, for compiled layouts
//   end
//
// Integers may be negative; identifiers stand for enumeration members, booleans, colours,
// component references and handler names: the reader decides which by the property.

#include <cstdint>
#include <string>
#include <vector>

struct TLayoutValue {
  enum class Kind { Integer, String, Identifier, Set, Binary };
  Kind Type = Kind::Integer;
  std::int64_t Integer = 0;
  std::string Text;                 // String: the bytes; Identifier: the name; Binary: its format
  std::vector<std::string> Items;   // Set members
  std::vector<std::uint8_t> Bytes;  // Binary payload
};

struct TLayoutProperty {
  std::string Name;  // may be dotted: Font.Height
  TLayoutValue Value;
  int Line = 0;
};

struct TLayoutObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TLayoutProperty> Properties;
  std::vector<TLayoutObject> Children;
};
