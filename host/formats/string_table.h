// String tables: `STRINGTABLE [name] { SYMBOL "text"; ... }`, the symbols resolved to numbers
// through the folder's symbol headers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/symbol_header.h"

namespace minihost {

struct StringTable {
  std::string name;  // empty for the module's global table
  std::map<int32_t, std::string> texts;
};

// The table, or none with its first fault in error, located in fileName. Each symbol is looked
// up in `symbols` in order; `expectedName` is the table's required name (empty: the table has
// none).
std::optional<StringTable> ParseStringTable(std::string_view source, const std::string& fileName,
                                            const std::string& expectedName,
                                            const std::vector<const SymbolTable*>& symbols,
                                            LocatedError& error);

// The symbol's value in the first table that holds it; fails (FailAt) at `line` if none.
int32_t ResolveSymbol(const std::string& symbol, int line,
                      const std::vector<const SymbolTable*>& symbols);

}  // namespace minihost
