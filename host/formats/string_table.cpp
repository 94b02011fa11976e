/*
 * Parses a string table source into numbered texts. ReadStringTable walks the tokens of
 * STRINGTABLE [name] { SYMBOL "text"; ... }, resolves each symbol to a number through the given
 * symbol tables, and throws at the first fault. ParseStringTable wraps it with AnswerParsed, so
 * that fault comes back in error with the file name.
 */
#include "formats/string_table.h"

#include "base/message_text.h"
#include "formats/tokenizer.h"

namespace minihost {

int32_t ResolveSymbol(const std::string& symbol, int line,
                      const std::vector<const SymbolTable*>& symbols) {
  // Tables are searched in the caller's order, so an earlier table's value wins when a symbol
  // appears in several.
  for (const SymbolTable* table : symbols)
    if (auto value = table->Find(symbol)) return *value;
  FailAt(line, "unknown symbol '" + symbol + "'");
}

namespace {

StringTable ReadStringTable(std::string_view source, const std::string& expectedName,
                            const std::vector<const SymbolTable*>& symbols) {
  TokenReader reader(Tokenize(source));
  StringTable table;
  reader.Expect("STRINGTABLE");
  // A name is read only when the next token is not '{'; it must equal expectedName exactly, and an
  // empty expectedName refuses any name.
  if (!reader.NextIs("{")) {
    const int line = reader.Peek().line;
    table.name = reader.ExpectIdentifier("the table's name or '{'");
    if (table.name != expectedName)
      FailAt(line, expectedName.empty()
                       ? "this table takes no name, found '" + table.name + "'"
                       : "expected the table's name '" + EscapedForMessage(expectedName) + "', found '" +
                             table.name + "'");
  } else if (!expectedName.empty()) {
    reader.Fail("expected the table's name '" + EscapedForMessage(expectedName) + "', found '{'");
  }
  reader.Expect("{");
  while (!reader.Accept("}")) {
    const int line = reader.Peek().line;
    const std::string symbol = reader.ExpectIdentifier("a symbol or '}'");
    const int32_t number = ResolveSymbol(symbol, line, symbols);
    std::string text = reader.ExpectText("the symbol's text");
    reader.Expect(";");
    // The map is keyed by number, so two different symbols that resolve to the same value collide
    // here too.
    if (!table.texts.emplace(number, std::move(text)).second)
      FailAt(line, "'" + symbol + "' has a text already");
  }
  reader.ExpectEnd();
  return table;
}

}  // namespace

std::optional<StringTable> ParseStringTable(std::string_view source, const std::string& fileName,
                                            const std::string& expectedName,
                                            const std::vector<const SymbolTable*>& symbols,
                                            LocatedError& error) {
  return AnswerParsed(fileName, error, [&] { return ReadStringTable(source, expectedName, symbols); });
}

}  // namespace minihost
