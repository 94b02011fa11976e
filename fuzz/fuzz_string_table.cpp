// Fuzz target: string tables, the module's own (no name) and a description's (named), over
// the module's symbols.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "formats/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace minihost;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<const SymbolTable*> symbols = {&fuzz::DescriptionIds(), &fuzz::ModuleSymbols()};
  for (const char* name : {"", "Mplanetatmosphere"}) {
    LocatedError error;
    if (!ParseStringTable(text, "c4d_strings.str", name, symbols, error)) fuzz::RequireOneLine(error.Line());
  }
  return 0;
}
