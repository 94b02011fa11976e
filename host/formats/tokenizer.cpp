/*
 * Turns resource-file text into a token list and reads it back. Scanner walks the source once,
 * skipping spaces and comments, and emits identifier, number, text and punctuation tokens tagged
 * with their line, followed by one End token. TokenReader consumes that list through Peek, Accept
 * and Expect calls. A fault in scanning or reading is thrown by FailAt as a LocatedError with a
 * line and no file, for AnswerParsed to complete. Number tokens are only shaped here; ExpectNumber
 * and ExpectInteger decide whether their text converts.
 */
#include "formats/tokenizer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/message_text.h"

namespace minihost {
namespace {

// The casts to unsigned char keep bytes above 127 from reaching the <cctype> functions as negative
// values.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Scanner {
 public:
  explicit Scanner(std::string_view source) : source_(source) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    while (SkipSpaceAndComments()) tokens.push_back(ReadToken());
    tokens.push_back(Token{TokenKind::End, "", line_});
    return tokens;
  }

 private:
  // Answers '\0' past the end, so lookahead such as At(1) never indexes out of range; AtEnd
  // separates that from a NUL inside the source.
  char At(size_t offset = 0) const {
    return position_ + offset < source_.size() ? source_[position_ + offset] : '\0';
  }
  bool IsSign(char c) const { return c == '-' || c == '+'; }
  bool AfterExponentMark() const {
    return position_ > 0 && (source_[position_ - 1] == 'e' || source_[position_ - 1] == 'E');
  }
  bool AtEnd() const { return position_ >= source_.size(); }
  // Lines are counted as each newline is passed, so a token's line is the line of its first
  // character.
  void Advance() {
    if (source_[position_] == '\n') ++line_;
    ++position_;
  }

  // Answers whether a token follows.
  bool SkipSpaceAndComments() {
    while (!AtEnd()) {
      if (std::isspace(static_cast<unsigned char>(At()))) {
        Advance();
      } else if (At() == '/' && At(1) == '/') {
        while (!AtEnd() && At() != '\n') Advance();
      } else if (At() == '/' && At(1) == '*') {
        // An unclosed comment is reported at the line where it opened, not at the end of the file.
        const int start = line_;
        Advance();
        Advance();
        while (!AtEnd() && !(At() == '*' && At(1) == '/')) Advance();
        if (AtEnd()) FailAt(start, "comment is not closed");
        Advance();
        Advance();
      } else {
        return true;
      }
    }
    return false;
  }

  Token ReadToken() {
    const int line = line_;
    const size_t start = position_;
    const char c = At();
    if (IsIdentifierStart(c)) {
      while (IsIdentifierPart(At())) Advance();
      return Token{TokenKind::Identifier, std::string(source_.substr(start, position_ - start)), line};
    }
    // A number starts with a digit, or with a sign or point followed by a digit or point: "-3" and
    // ".5" start numbers, while a lone "-" falls through to the unexpected-character failure.
    if (IsDigit(c) || ((IsSign(c) || c == '.') && (IsDigit(At(1)) || At(1) == '.'))) {
      // A sign, then digits, letters and points up to the next separator; a sign may follow
      // an exponent's 'e'. Whether it reads as a number is checked where it is used.
      if (c == '-' || c == '+') Advance();
      // For example, "1e-5x" is a single token because its '-' follows an 'e', and ExpectNumber
      // later refuses the trailing x; "1-2" splits into "1" and "-2".
      while (IsIdentifierPart(At()) || At() == '.' || (IsSign(At()) && AfterExponentMark()))
        Advance();
      return Token{TokenKind::Number, std::string(source_.substr(start, position_ - start)), line};
    }
    if (c == '"') return ReadText();
    if (c == '{' || c == '}' || c == ';' || c == '=' || c == ',') {
      Advance();
      return Token{TokenKind::Punctuation, std::string(1, c), line};
    }
    FailAt(line, "unexpected character '" + EscapedForMessage(std::string_view(&c, 1)) + "'");
  }

  Token ReadText() {
    const int line = line_;
    Advance();
    std::string text;
    while (true) {
      // A text may not span lines, so a raw newline inside the quotes counts as unclosed.
      if (AtEnd() || At() == '\n') FailAt(line, "text is not closed");
      const char c = At();
      Advance();
      if (c == '"') break;
      if (c != '\\') {
        text += c;
        continue;
      }
      // Only \", \\, \n and \t are escapes; the escaped character is consumed by the Advance after
      // the switch.
      const char escaped = AtEnd() ? '\0' : At();
      if (AtEnd() || escaped == '\n' || escaped == '\r')
        FailAt(line, "text is not closed (a '\\' ends the line)");
      switch (escaped) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        default:
          FailAt(line, "unknown escape '\\" + EscapedForMessage(std::string_view(&escaped, 1)) +
                           "' in a text");
      }
      Advance();
    }
    return Token{TokenKind::Text, text, line};
  }

  std::string_view source_;
  size_t position_ = 0;
  int line_ = 1;
};

}  // namespace

void FailAt(int line, std::string reason) { throw LocatedError{"", line, std::move(reason)}; }

std::vector<Token> Tokenize(std::string_view source) { return Scanner(source).Run(); }

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::End: return "the end of the file";
    case TokenKind::Text: return QuotedForMessage(token.text);
    default: return "'" + token.text + "'";
  }
}

TokenReader::TokenReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

const Token& TokenReader::Next() {
  const Token& token = tokens_[position_];
  // Next stays on the End token, so reading past the end keeps answering End instead of running
  // off the vector.
  if (token.kind != TokenKind::End) ++position_;
  return token;
}

bool TokenReader::NextIs(std::string_view word) const {
  const Token& token = Peek();
  // Text tokens never match, so a quoted "{" is not taken for the punctuation.
  return (token.kind == TokenKind::Punctuation || token.kind == TokenKind::Identifier) &&
         token.text == word;
}

bool TokenReader::Accept(std::string_view word) {
  if (!NextIs(word)) return false;
  Next();
  return true;
}

void TokenReader::Fail(const std::string& reason) const { FailAt(Peek().line, reason); }

void TokenReader::Expect(std::string_view word) {
  if (!Accept(word)) Fail("expected '" + std::string(word) + "', found " + Describe(Peek()));
}

std::string TokenReader::ExpectIdentifier(const char* what) {
  if (Peek().kind != TokenKind::Identifier)
    Fail(std::string("expected ") + what + ", found " + Describe(Peek()));
  return Next().text;
}

double TokenReader::ExpectNumber(const char* what) {
  const Token& token = Peek();
  if (token.kind != TokenKind::Number) Fail(std::string("expected ") + what + ", found " + Describe(token));
  char* end = nullptr;
  const double value = std::strtod(token.text.c_str(), &end);
  // strtod must use the whole token, and an infinite result such as 1e999 is refused as well.
  if (*end != '\0' || !std::isfinite(value)) Fail("'" + token.text + "' is not a number");
  Next();
  return value;
}

int32_t TokenReader::ExpectInteger(const char* what) {
  const Token& token = Peek();
  if (token.kind != TokenKind::Number) Fail(std::string("expected ") + what + ", found " + Describe(token));
  char* end = nullptr;
  // Base 10 only, so "0x10" stops at the x and is refused; the long long result lets values past
  // the int32_t range be caught instead of wrapping.
  const long long value = std::strtoll(token.text.c_str(), &end, 10);
  if (*end != '\0' || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    Fail("'" + token.text + "' is not a 32-bit integer");
  Next();
  return static_cast<int32_t>(value);
}

std::string TokenReader::ExpectText(const char* what) {
  if (Peek().kind != TokenKind::Text) Fail(std::string("expected ") + what + ", found " + Describe(Peek()));
  return Next().text;
}

void TokenReader::ExpectEnd() {
  // Does not consume anything; the End token stays current.
  if (Peek().kind != TokenKind::End) Fail("unexpected " + Describe(Peek()) + " after the end");
}

}  // namespace minihost
