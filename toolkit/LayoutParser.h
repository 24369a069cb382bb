#pragma once
// Turns the text of a stored layout into a TLayoutObject tree. Pure text work: nothing is
// created here, and every fault names the line where it was found.

#include <string>
#include <string_view>

#include "Exceptions.h"
#include "LayoutTree.h"

class ELayoutError : public Exception {
 public:
  using Exception::Exception;
};

class TLayoutParser {
 public:
  // Objects nest at most this deep (the root is level 1). Reading nests as deep as the text
  // does, so without a bound a long enough text would overflow the stack.
  static constexpr int MaxDepth = 100;

  // `source` names the layout in messages (usually the form's class name).
  TLayoutParser(std::string_view text, std::string source);
  TLayoutObject Parse();

 private:
  enum class Token { End, Newline, Word, Number, String, Symbol };

  void Next();
  [[noreturn]] void Fail(const std::string& what) const;
  void ExpectSymbol(char symbol);
  std::string ExpectWord(const char* what);
  void SkipNewlines();
  TLayoutObject ParseObject(int depth);
  TLayoutProperty ParseProperty(std::string name, int line);
  TLayoutValue ParseValue();
  TLayoutValue ParseBinary(std::string format);
  // The bytes of a counted payload, "*<length>:<bytes>", read from its '*' on.
  std::vector<std::uint8_t> ReadCountedBytes();
  std::string ReadStringLiteral();
  std::int64_t ReadNumber();

  std::string_view text_;
  std::string source_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::string property_;  // the property being read, for messages
  Token token_ = Token::End;
  std::string spelling_;  // the current token's text
  int tokenLine_ = 1;
};

// Base64 as used for binary payloads; whitespace is ignored. Throws on a bad character or a
// truncated group.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);
std::string EncodeBase64(const std::uint8_t* data, std::size_t size, std::size_t lineLength,
                         std::string_view indent);
