// Tokens of the resource files: identifiers, numbers, quoted texts and the punctuation
// { } ; = , with `//` and `/* */` comments skipped. Each token keeps its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/located_error.h"

namespace minihost {

// Throws the fault at that line of the text being parsed, as a LocatedError without its file;
// the parser's edge (AnswerParsed) gives it the file and answers it.
[[noreturn]] void FailAt(int line, std::string reason);

// What parse answers, or none with the fault it threw (FailAt) in error, located in fileName.
template <typename Parse>
auto AnswerParsed(const std::string& fileName, LocatedError& error, Parse parse)
    -> std::optional<decltype(parse())> {
  try {
    return parse();
  } catch (LocatedError& fault) {
    fault.file = fileName;
    error = std::move(fault);
    return std::nullopt;
  }
}

enum class TokenKind { Identifier, Number, Text, Punctuation, End };

struct Token {
  TokenKind kind;
  std::string text;  // a quoted text without its quotes and with escapes resolved
  int line;
};

// Fails (FailAt) for an unterminated comment or text, or a character no token starts with.
std::vector<Token> Tokenize(std::string_view source);

// Reads a token list front to back; every Expect* fails (FailAt) on a mismatch.
class TokenReader {
 public:
  explicit TokenReader(std::vector<Token> tokens);

  const Token& Peek() const { return tokens_[position_]; }
  const Token& Next();
  bool NextIs(std::string_view punctuationOrWord) const;
  // Consumes the token when it is that punctuation or word.
  bool Accept(std::string_view punctuationOrWord);

  void Expect(std::string_view punctuationOrWord);
  std::string ExpectIdentifier(const char* what);
  double ExpectNumber(const char* what);
  int32_t ExpectInteger(const char* what);
  std::string ExpectText(const char* what);
  void ExpectEnd();

  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  std::vector<Token> tokens_;  // always ends with an End token
  size_t position_ = 0;
};

// How a token reads in an error message: 'x', a quoted text, or the end of the file.
std::string Describe(const Token& token);

}  // namespace minihost
