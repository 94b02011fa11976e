// Fuzz target: symbol headers (c4d_symbols.h, description/<name>.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "resource_fault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  minihost::fuzz::ParseOrRequireOneLineFault("c4d_symbols.h",
                                             [&] { minihost::ParseSymbolHeader(text); });
  return 0;
}
