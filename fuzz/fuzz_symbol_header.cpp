// Fuzz target: symbol headers (c4d_symbols.h, description/<name>.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace minihost;
  // The view spans the raw fuzzed bytes exactly and needs no terminator.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LocatedError error;
  // A rejection must report one non-empty line free of control characters, or RequireOneLine
  // aborts.
  if (!ParseSymbolHeader(text, "c4d_symbols.h", error)) fuzz::RequireOneLine(error.Line());
  return 0;
}
