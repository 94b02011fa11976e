// What every fuzz target of the file readers shares: the project's own symbol tables and
// description, read once, and the test that a rejection is reported as exactly one line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "formats/description.h"
#include "formats/symbol_header.h"

namespace minihost::fuzz {

inline std::string ReadResourceFile(const std::string& relativePath) {
  std::ifstream stream(std::string(FUZZ_RES_DIR) + "/" + relativePath, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  if (!stream) {
    std::fprintf(stderr, "fuzz: cannot read %s\n", relativePath.c_str());
    std::abort();
  }
  return text.str();
}

// What a parser answers for one of the project's own files, which must read.
template <typename T>
T Required(std::optional<T> parsed, const LocatedError& error) {
  if (!parsed) {
    std::fprintf(stderr, "fuzz: %s\n", error.Line().c_str());
    std::abort();
  }
  return std::move(*parsed);
}

// The module's string symbols and the ids of its description, as its res/ folder gives them.
inline const SymbolTable& ModuleSymbols() {
  LocatedError error;
  static const SymbolTable symbols =
      Required(ParseSymbolHeader(ReadResourceFile("c4d_symbols.h"), "c4d_symbols.h", error), error);
  return symbols;
}
inline const SymbolTable& DescriptionIds() {
  LocatedError error;
  static const SymbolTable ids = Required(
      ParseSymbolHeader(ReadResourceFile("description/Mplanetatmosphere.h"), "Mplanetatmosphere.h", error),
      error);
  return ids;
}
inline const Description& ModuleDescription() {
  LocatedError error;
  static const Description description = Required(
      ParseDescription(ReadResourceFile("description/Mplanetatmosphere.res"), "Mplanetatmosphere.res",
                       "Mplanetatmosphere", {&DescriptionIds(), &ModuleSymbols()}, error),
      error);
  return description;
}

// A finding: a rejection whose message is empty or holds a control character, so that it
// would not stand as one line.
inline void RequireOneLine(const std::string& message) {
  bool oneLine = !message.empty();
  for (const char c : message) oneLine = oneLine && static_cast<unsigned char>(c) >= 0x20;
  if (!oneLine) {
    std::fprintf(stderr, "fuzz: a rejection is not one line: [");
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fprintf(stderr, "]\n");
    std::abort();
  }
}

}  // namespace minihost::fuzz
