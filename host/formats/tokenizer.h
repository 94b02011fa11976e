// Tokens of the resource files: identifiers, numbers, quoted texts and the punctuation
// { } ; = , with `//` and `/* */` comments skipped. Each token keeps its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace minihost {

// A fault in a resource file; the loader adds the file's path.
struct ParseError {
  int line;
  std::string reason;
};

enum class TokenKind { Identifier, Number, Text, Punctuation, End };

struct Token {
  TokenKind kind;
  std::string text;  // a quoted text without its quotes and with escapes resolved
  int line;
};

// Throws ParseError for an unterminated comment or text, or a character no token starts with.
std::vector<Token> Tokenize(std::string_view source);

// Reads a token list front to back; every Expect* throws ParseError on a mismatch.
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
