// What every fuzz target of the file readers shares: the project's own symbol tables and
// description, read once, and the test that a rejection is reported as exactly one line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

// The module's string symbols and the ids of its description, as its res/ folder gives them.
inline const SymbolTable& ModuleSymbols() {
  static const SymbolTable symbols = ParseSymbolHeader(ReadResourceFile("c4d_symbols.h"));
  return symbols;
}
inline const SymbolTable& DescriptionIds() {
  static const SymbolTable ids = ParseSymbolHeader(ReadResourceFile("description/Mplanetatmosphere.h"));
  return ids;
}
inline const Description& ModuleDescription() {
  static const Description description =
      ParseDescription(ReadResourceFile("description/Mplanetatmosphere.res"), "Mplanetatmosphere",
                       {&DescriptionIds(), &ModuleSymbols()});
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
