/*
 * Reads an enum { ... }; header into a SymbolTable that maps each symbol to its value, counting on
 * from the previous value when none is given. ParseSymbolHeader answers the table or, through
 * AnswerParsed, the first fault located in its file.
 */
#include "formats/symbol_header.h"

#include "formats/tokenizer.h"

namespace minihost {

bool SymbolTable::Add(const std::string& symbol, int32_t value) {
  return values_.emplace(symbol, value).second;
}

std::optional<int32_t> SymbolTable::Find(const std::string& symbol) const {
  auto found = values_.find(symbol);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

namespace {

SymbolTable ReadSymbolHeader(std::string_view source) {
  TokenReader reader(Tokenize(source));
  SymbolTable symbols;
  reader.Expect("enum");
  reader.Expect("{");
  // next is 64-bit so that INT32_MAX + 1 cannot overflow: "A = 2147483647, B" stores A and fails
  // only at B.
  int64_t next = 0;
  while (!reader.Accept("}")) {
    const int line = reader.Peek().line;
    const std::string symbol = reader.ExpectIdentifier("a symbol");
    int64_t value = next;
    if (reader.Accept("=")) value = reader.ExpectInteger("the symbol's value");
    if (value > INT32_MAX) FailAt(line, "'" + symbol + "' is past the 32-bit range");
    if (!symbols.Add(symbol, static_cast<int32_t>(value)))
      FailAt(line, "'" + symbol + "' is declared twice");
    next = value + 1;
    // After a comma, the loop's Accept("}") also takes a closing brace, so a trailing comma before
    // '}' is allowed.
    if (!reader.Accept(",") && !reader.NextIs("}"))
      reader.Fail("expected ',' or '}', found " + Describe(reader.Peek()));
  }
  reader.Expect(";");
  reader.ExpectEnd();
  return symbols;
}

}  // namespace

std::optional<SymbolTable> ParseSymbolHeader(std::string_view source, const std::string& fileName,
                                             LocatedError& error) {
  return AnswerParsed(fileName, error, [&] { return ReadSymbolHeader(source); });
}

}  // namespace minihost
