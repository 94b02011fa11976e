// Fuzz target: descriptions (description/<name>.res) over the module's symbols; a description
// that parses has its parameters walked and its limits applied to a few values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace minihost;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LocatedError error;
  const auto description = ParseDescription(text, "Mplanetatmosphere.res", "Mplanetatmosphere",
                                            {&fuzz::DescriptionIds(), &fuzz::ModuleSymbols()}, error);
  if (!description) {
    fuzz::RequireOneLine(error.Line());
    return 0;
  }
  description->ForEachParameter([](const DescriptionElement& parameter) {
    for (const Value& value : {Value{int32_t{-3}}, Value{1e300}, Value{HostVector{0, -1, 2}}}) {
      const std::string violation = LimitsViolation(parameter.limits, value);
      if (!violation.empty()) fuzz::RequireOneLine(violation);
    }
  });
  return 0;
}
