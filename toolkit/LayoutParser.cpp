#include "LayoutParser.h"

#include <cctype>
#include <cstring>
#include <limits>

namespace {

bool IsWordStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  unsigned group = 0;
  int count = 0;
  int padding = 0;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      ++padding;
      ++count;
    } else {
      const int digit = Base64Digit(c);
      if (digit < 0 || padding > 0) throw Exception("ung\374ltiges Zeichen in Base64-Daten");
      group = (group << 6) | static_cast<unsigned>(digit);
      ++count;
    }
    if (count == 4) {
      if (padding > 2) throw Exception("ung\374ltiges Base64-F\374llzeichen");
      group <<= 6 * padding;
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
      if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      count = 0;
      if (padding > 0) padding = 3;  // nothing may follow the padded group
    }
  }
  if (count != 0) throw Exception("Base64-Daten sind abgeschnitten");
  return out;
}

TLayoutParser::TLayoutParser(std::string_view text, std::string source)
    : text_(text), source_(std::move(source)) {}

void TLayoutParser::Fail(const std::string& what) const {
  std::string message = "Layout " + source_ + ", Zeile " + std::to_string(tokenLine_);
  if (!property_.empty()) message += ", Eigenschaft " + property_;
  throw ELayoutError(message + ": " + what);
}

void TLayoutParser::Next() {
  // Blanks and comments between tokens; a line break is a token of its own.
  for (;;) {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r'))
      ++pos_;
    if (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '/') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      continue;
    }
    break;
  }
  tokenLine_ = line_;
  spelling_.clear();
  if (pos_ >= text_.size()) {
    token_ = Token::End;
    return;
  }
  const char c = text_[pos_];
  if (c == '\n') {
    ++pos_;
    ++line_;
    token_ = Token::Newline;
  } else if (IsWordStart(c)) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
    spelling_ = std::string(text_.substr(start, pos_ - start));
    token_ = Token::Word;
  } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
    const std::size_t start = pos_++;
    while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    spelling_ = std::string(text_.substr(start, pos_ - start));
    token_ = Token::Number;
  } else if (c == '\'' || c == '#') {
    spelling_ = ReadStringLiteral();
    token_ = Token::String;
  } else {
    spelling_ = std::string(1, c);
    ++pos_;
    token_ = Token::Symbol;
  }
}

std::string TLayoutParser::ReadStringLiteral() {
  std::string bytes;
  while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
    if (text_[pos_] == '#') {
      ++pos_;
      const std::size_t start = pos_;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      if (start == pos_ || pos_ - start > 3) Fail("ung\374ltiger Zeichencode");
      const int code = std::stoi(std::string(text_.substr(start, pos_ - start)));
      if (code > 255) Fail("Zeichencode \374ber 255");
      bytes += static_cast<char>(code);
      continue;
    }
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("Zeichenkette nicht abgeschlossen");
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          bytes += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      bytes += text_[pos_++];
    }
  }
  return bytes;
}

std::int64_t TLayoutParser::ReadNumber() {
  const std::string& s = spelling_;
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++i;
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= s.size()) Fail("ung\374ltige Zahl '" + s + "'");
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      Fail("ung\374ltige Zahl '" + s + "'");
    if (value > (std::numeric_limits<std::int64_t>::max() - digit) / base)
      Fail("Zahl zu gro\337 '" + s + "'");
    value = value * base + digit;
  }
  return negative ? -value : value;
}

void TLayoutParser::ExpectSymbol(char symbol) {
  if (token_ != Token::Symbol || spelling_[0] != symbol)
    Fail(std::string("'") + symbol + "' erwartet");
  Next();
}

std::string TLayoutParser::ExpectWord(const char* what) {
  if (token_ != Token::Word) Fail(std::string(what) + " erwartet");
  std::string word = spelling_;
  Next();
  return word;
}

void TLayoutParser::SkipNewlines() {
  while (token_ == Token::Newline) Next();
}

TLayoutObject TLayoutParser::Parse() {
  Next();
  SkipNewlines();
  if (token_ != Token::Word || spelling_ != "object") Fail("'object' erwartet");
  TLayoutObject root = ParseObject(1);
  SkipNewlines();
  if (token_ != Token::End) Fail("Text nach dem Ende des Layouts");
  return root;
}

TLayoutObject TLayoutParser::ParseObject(int depth) {
  if (depth > MaxDepth)
    Fail("Komponenten tiefer als " + std::to_string(MaxDepth) + " Ebenen verschachtelt");
  TLayoutObject object;
  object.Line = tokenLine_;
  Next();  // 'object'
  object.Name = ExpectWord("Komponentenname");
  ExpectSymbol(':');
  object.ClassName = ExpectWord("Klassenname");
  for (;;) {
    if (token_ != Token::Newline) Fail("Zeilenende erwartet");
    SkipNewlines();
    if (token_ == Token::End) Fail("'end' fehlt f\374r " + object.Name);
    if (token_ == Token::Word && spelling_ == "end") {
      Next();
      return object;
    }
    if (token_ == Token::Word && spelling_ == "object") {
      object.Children.push_back(ParseObject(depth + 1));
      continue;
    }
    const int line = tokenLine_;
    std::string name = ExpectWord("Eigenschaft");
    object.Properties.push_back(ParseProperty(std::move(name), line));
  }
}

TLayoutProperty TLayoutParser::ParseProperty(std::string name, int line) {
  property_ = name;
  ExpectSymbol('=');
  TLayoutProperty property{std::move(name), ParseValue(), line};
  property_.clear();
  return property;
}

TLayoutValue TLayoutParser::ParseValue() {
  TLayoutValue value;
  switch (token_) {
    case Token::Number:
      value.Type = TLayoutValue::Kind::Integer;
      value.Integer = ReadNumber();
      Next();
      return value;
    case Token::String:
      value.Type = TLayoutValue::Kind::String;
      value.Text = spelling_;
      Next();
      return value;
    case Token::Word: {
      std::string word = spelling_;
      // A word followed by '{' names the format of a binary payload.
      std::size_t look = pos_;
      while (look < text_.size() && (text_[look] == ' ' || text_[look] == '\t')) ++look;
      if (look < text_.size() && text_[look] == '{') {
        pos_ = look + 1;
        return ParseBinary(std::move(word));
      }
      value.Type = TLayoutValue::Kind::Identifier;
      value.Text = std::move(word);
      Next();
      return value;
    }
    case Token::Symbol:
      if (spelling_[0] == '[') {
        value.Type = TLayoutValue::Kind::Set;
        Next();
        while (!(token_ == Token::Symbol && spelling_[0] == ']')) {
          value.Items.push_back(ExpectWord("Mengenelement"));
          if (token_ == Token::Symbol && spelling_[0] == ',')
            Next();
          else if (!(token_ == Token::Symbol && spelling_[0] == ']'))
            Fail("',' oder ']' erwartet");
        }
        Next();
        return value;
      }
      break;
    default:
      break;
  }
  Fail("Wert erwartet");
}

TLayoutValue TLayoutParser::ParseBinary(std::string format) {
  TLayoutValue value;
  value.Type = TLayoutValue::Kind::Binary;
  value.Text = std::move(format);
  const int startLine = line_;
  // The counted form, "*<length>:" and that many bytes as they are, is what compiled layouts
  // carry: a quarter smaller than base64, and nothing to decode.
  std::size_t first = pos_;
  while (first < text_.size() && std::isspace(static_cast<unsigned char>(text_[first]))) ++first;
  if (first < text_.size() && text_[first] == '*') {
    for (; pos_ < first; ++pos_) line_ += text_[pos_] == '\n';
    tokenLine_ = line_;
    value.Bytes = ReadCountedBytes();
    while (pos_ < text_.size() && text_[pos_] != '}') {
      if (!std::isspace(static_cast<unsigned char>(text_[pos_])))
        Fail("'}' nach den Bin\344rdaten erwartet");
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ >= text_.size()) {
      tokenLine_ = startLine;
      Fail("Bin\344rdaten nicht abgeschlossen");
    }
    ++pos_;  // '}'
    Next();
    return value;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '}') {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
  if (pos_ >= text_.size()) {
    tokenLine_ = startLine;
    Fail("Bin\344rdaten nicht abgeschlossen");
  }
  const std::string_view payload = text_.substr(start, pos_ - start);
  ++pos_;  // '}'
  try {
    value.Bytes = DecodeBase64(payload);
  } catch (const ELayoutError&) {
    throw;
  } catch (const Exception& e) {
    tokenLine_ = startLine;
    Fail(e.what());
  }
  Next();
  return value;
}

std::vector<std::uint8_t> TLayoutParser::ReadCountedBytes() {
  ++pos_;  // '*'
  const std::size_t digits = pos_;
  std::size_t length = 0;
  while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
    length = length * 10 + static_cast<std::size_t>(text_[pos_] - '0');
    // Longer than the whole text is wrong whatever follows; stopping here also keeps the
    // arithmetic from overflowing.
    if (length > text_.size()) Fail("Bin\344rdaten l\344nger als das Layout");
    ++pos_;
  }
  if (pos_ == digits) Fail("L\344nge der Bin\344rdaten erwartet");
  if (pos_ >= text_.size() || text_[pos_] != ':')
    Fail("':' nach der L\344nge der Bin\344rdaten erwartet");
  ++pos_;
  if (length > text_.size() - pos_) Fail("Bin\344rdaten l\344nger als das Layout");
  const std::string_view bytes = text_.substr(pos_, length);
  // Line breaks are rare in binary data (the picture's bytes among them): jump between them
  // rather than test every byte.
  const char* const end = bytes.data() + bytes.size();
  for (const char* p = bytes.data();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) !=
       nullptr;
       ++p)
    ++line_;
  pos_ += length;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
