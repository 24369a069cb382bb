#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LayoutParser.h"

namespace {

TLayoutObject ParseText(const std::string& text) {
  return TLayoutParser(text, "TTestForm").Parse();
}

const char kSample[] = R"(object Form1: TTestForm
  Caption = 'Tavrinor'
  Left = -12
  Color = $00875F46
  Font.Style = [fsBold, fsUnderline]
  Empty = []
  OnCreate = FormCreate   // handler by name
  object Label1: TLabel
    Caption = 'f'#252'r Win''95'
  end
  object Image1: TImage
    Picture.Data = TJPEGImage {
      AAEC
      /w==
    }
    Tag = 3
  end
end
)";

}  // namespace

TEST(LayoutParser, ReadsObjectsPropertiesAndValuesInStoredOrder) {
  const TLayoutObject root = ParseText(kSample);
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TTestForm");
  ASSERT_EQ(root.Properties.size(), 6u);
  const char* names[] = {"Caption", "Left", "Color", "Font.Style", "Empty", "OnCreate"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(root.Properties[i].Name, names[i]);
  EXPECT_EQ(root.Properties[0].Value.Text, "Tavrinor");
  EXPECT_EQ(root.Properties[1].Value.Integer, -12);
  EXPECT_EQ(root.Properties[2].Value.Integer, 0x875F46);
  EXPECT_EQ(root.Properties[3].Value.Items, (std::vector<std::string>{"fsBold", "fsUnderline"}));
  EXPECT_TRUE(root.Properties[4].Value.Items.empty());
  EXPECT_EQ(root.Properties[4].Value.Type, TLayoutValue::Kind::Set);
  EXPECT_EQ(root.Properties[5].Value.Type, TLayoutValue::Kind::Identifier);
  EXPECT_EQ(root.Properties[5].Value.Text, "FormCreate");
  EXPECT_EQ(root.Properties[5].Line, 7);

  ASSERT_EQ(root.Children.size(), 2u);
  EXPECT_EQ(root.Children[0].Properties[0].Value.Text, std::string("f\374r Win'95"));
  const TLayoutProperty& data = root.Children[1].Properties[0];
  EXPECT_EQ(data.Value.Type, TLayoutValue::Kind::Binary);
  EXPECT_EQ(data.Value.Text, "TJPEGImage");
  EXPECT_EQ(data.Value.Bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0x02, 0xFF}));
  EXPECT_EQ(root.Children[1].Properties[1].Name, "Tag");
  EXPECT_EQ(root.Children[1].Properties[1].Line, 16);
}

TEST(LayoutParser, FaultsNameTheLineAndTheProperty) {
  struct Case {
    const char* text;
    const char* expected;  // must appear in the message
  };
  const Case cases[] = {
      {"object F: TF\n  Left = 12x\nend\n", "Zeile 2, Eigenschaft Left: ung\374ltige Zahl"},
      {"object F: TF\n  Left = 99999999999999999999\nend\n",
       "Zeile 2, Eigenschaft Left: Zahl zu gro\337"},
      {"object F: TF\n  Caption = 'open\nend\n",
       "Zeile 2, Eigenschaft Caption: Zeichenkette nicht"},
      {"object F: TF\n  Caption = #300\nend\n", "Eigenschaft Caption: Zeichencode \374ber 255"},
      {"object F: TF\n  Data = TJPEGImage {\n  AAE\n  }\nend\n",
       "Zeile 2, Eigenschaft Data: Base64-Daten sind abgeschnitten"},
      {"object F: TF\n  Data = TJPEGImage {\n  AA*A\n  }\nend\n",
       "Eigenschaft Data: ung\374ltiges Zeichen"},
      {"object F: TF\n  Data = TJPEGImage {\n  AAAA\n",
       "Zeile 2, Eigenschaft Data: Bin\344rdaten nicht abgeschlossen"},
      {"object F: TF\n  Left 12\nend\n", "Zeile 2, Eigenschaft Left: '=' erwartet"},
      // The counted form: a length the text does not hold, however large, is a fault, not a read
      // beyond the text.
      {"object F: TF\n  Data = TJPEGImage { *60:abc }\nend\n",
       "Zeile 2, Eigenschaft Data: Bin\344rdaten l\344nger"},
      {"object F: TF\n  Data = TJPEGImage {\n *99999999999999999999999:x }\nend\n",
       "Zeile 3, Eigenschaft Data: Bin\344rdaten l\344nger"},
      {"object F: TF\n  Data = TJPEGImage { *:abc }\nend\n",
       "Eigenschaft Data: L\344nge der Bin\344rdaten erwartet"},
      {"object F: TF\n  Data = TJPEGImage { *3 abc }\nend\n",
       "Eigenschaft Data: ':' nach der L\344nge"},
      {"object F: TF\n  Data = TJPEGImage { *2:abc }\nend\n",
       "Eigenschaft Data: '}' nach den Bin\344rdaten erwartet"},
      {"object F: TF\n  Data = TJPEGImage { *3:abc\n  ",
       "Zeile 2, Eigenschaft Data: Bin\344rdaten nicht abgeschlossen"},
      {"object F: TF\n  Data = TJPEGImage { *3", "Eigenschaft Data: ':' nach der L\344nge"},
      {"object F: TF\n  Left = 1\n", "'end' fehlt f\374r F"},
      {"object F TF\nend\n", "Zeile 1: ':' erwartet"},
      {"F: TF\nend\n", "'object' erwartet"},
      {"object F: TF\nend\nend\n", "Zeile 3: Text nach dem Ende"},
      {"object F: TF\n  Style = [fsBold fsItalic]\nend\n",
       "Eigenschaft Style: ',' oder ']' erwartet"},
      {"object F: TF\n  Left = = 3\nend\n", "Eigenschaft Left: Wert erwartet"},
      {"", "'object' erwartet"},
  };
  for (const Case& c : cases) {
    try {
      ParseText(c.text);
      ADD_FAILURE() << "no fault for: " << c.text;
    } catch (const ELayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << "message: " << e.what() << "\nexpected part: " << c.expected;
      EXPECT_NE(std::string(e.what()).find("Layout TTestForm"), std::string::npos);
    }
  }
}

// Compiled layouts carry payloads as counted bytes, which may hold anything, braces and line
// breaks included; the same text in base64 reads the same.
TEST(LayoutParser, ReadsCountedPayloadsAsTheBytesTheyHold) {
  struct Case {
    std::string payload;  // between the braces
    std::vector<std::uint8_t> bytes;
  };
  const std::string awkward("}\n{\0*'\377", 7);
  const Case cases[] = {
      {" *0: ", {}},
      {std::string("*4:\000\001\002\377", 7), {0x00, 0x01, 0x02, 0xFF}},
      {"\n  *7:" + awkward + "\n  ", std::vector<std::uint8_t>(awkward.begin(), awkward.end())},
      {"*3:\n\n\n", {'\n', '\n', '\n'}},
      {"*2:a\n", {'a', '\n'}},
      {"\n  AAEC\n  /w==\n", {0x00, 0x01, 0x02, 0xFF}},
  };
  for (const Case& c : cases) {
    const std::string text =
        "object F: TF\n  Data = TJPEGImage {" + c.payload + "}\n  Tag = 3\nend\n";
    const TLayoutObject root = ParseText(text);
    ASSERT_EQ(root.Properties.size(), 2u) << c.payload;
    EXPECT_EQ(root.Properties[0].Value.Type, TLayoutValue::Kind::Binary);
    EXPECT_EQ(root.Properties[0].Value.Text, "TJPEGImage");
    EXPECT_EQ(root.Properties[0].Value.Bytes, c.bytes) << c.payload;
    // Lines go on counting through the payload, as an editor would number them.
    int breaks = 0;
    for (const char ch : c.payload) breaks += ch == '\n';
    EXPECT_EQ(root.Properties[1].Line, 3 + breaks) << c.payload;
    EXPECT_EQ(root.Properties[1].Value.Integer, 3);
  }
}

// `depth` objects, each inside the one before; object k (from 1) stands on line k.
std::string Nested(int depth) {
  std::string text;
  for (int k = 1; k <= depth; ++k) text += "object O" + std::to_string(k) + ": TThing\n";
  for (int k = 1; k <= depth; ++k) text += "end\n";
  return text;
}

TEST(LayoutParser, ReadsNestingUpToTheBound) {
  const TLayoutObject root = ParseText(Nested(100));
  const TLayoutObject* object = &root;
  for (int k = 1; k < 100; ++k) {
    ASSERT_EQ(object->Children.size(), 1u) << k;
    object = &object->Children[0];
  }
  EXPECT_EQ(object->Name, "O100");
  EXPECT_EQ(object->Line, 100);
  EXPECT_TRUE(object->Children.empty());
}

// One level beyond the bound is a fault on the line of the object too deep. A text nested
// tens of thousands deep once overflowed the stack; it is the same fault now.
TEST(LayoutParser, RefusesNestingBeyondTheBound) {
  for (const int depth : {101, 150000}) {
    try {
      ParseText(Nested(depth));
      ADD_FAILURE() << "no fault at depth " << depth;
    } catch (const ELayoutError& e) {
      EXPECT_NE(std::string(e.what()).find("Zeile 101: Komponenten tiefer als 100 Ebenen"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Base64, RoundTripsEveryLengthAndRejectsDamage) {
  std::vector<std::uint8_t> data;
  for (int n = 0; n < 70; ++n) {
    const std::string text = EncodeBase64(data.data(), data.size(), 16, "  ");
    EXPECT_EQ(DecodeBase64(text), data) << n;
    data.push_back(static_cast<std::uint8_t>(n * 37 + 11));
  }
  EXPECT_THROW(DecodeBase64("AA=A"), Exception);
  EXPECT_THROW(DecodeBase64("AA==AAAA"), Exception);
  EXPECT_THROW(DecodeBase64("A"), Exception);
}
