// The symbol headers of a resource folder (c4d_symbols.h, description/<name>.h):
//   enum { IDS_NAME = 0, IDS_OTHER = 8, _DUMMY_ELEMENT_ };
// A symbol without a value takes the previous one's plus one, as in C (the first: 0).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "formats/located_error.h"

namespace minihost {

class SymbolTable {
 public:
  // False when the symbol is already there.
  bool Add(const std::string& symbol, int32_t value);
  std::optional<int32_t> Find(const std::string& symbol) const;

 private:
  std::map<std::string, int32_t> values_;
};

// The header's symbols, or none with its first fault in error, located in fileName.
std::optional<SymbolTable> ParseSymbolHeader(std::string_view source, const std::string& fileName,
                                             LocatedError& error);

}  // namespace minihost
