// The built module reaches the host only through its tables: it leaves undefined no symbol
// but those of the C and C++ runtime and libm.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace minihost::testing {
namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The lines a shell command prints; fails the test when it does not succeed.
std::vector<std::string> CommandLines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return lines;
  }
  char buffer[1024];
  while (std::fgets(buffer, sizeof(buffer), pipe)) lines.emplace_back(buffer);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return lines;
}

// A sanitizer's runtime stands in for the C runtime's functions it watches (memcpy, operator
// delete, ...), so in a sanitizer build those names bind to it without a version: the
// symbols the module's sanitizer runtimes define.
std::set<std::string> SanitizerRuntimeSymbols(const fs::path& library) {
  std::set<std::string> symbols;
  for (const std::string& line : CommandLines("ldd '" + library.string() + "'")) {
    std::istringstream words(line);
    std::string name, arrow, path;
    if (!(words >> name >> arrow >> path) || arrow != "=>") continue;
    if (!StartsWith(name, "libasan") && !StartsWith(name, "libubsan") && !StartsWith(name, "libtsan"))
      continue;
    for (const std::string& defined : CommandLines("nm -D --defined-only '" + path + "'")) {
      std::istringstream fields(defined);
      std::string address, kind, symbol;
      if (fields >> address >> kind >> symbol) symbols.insert(symbol.substr(0, symbol.find('@')));
    }
  }
  return symbols;
}

TEST(ModuleSymbols, OnlyTheRuntimesSymbolsAreUndefined) {
  const fs::path library = kPluginsFolder / "atmosphere" / "atmosphere.so";
  ASSERT_TRUE(fs::exists(library));
  const std::set<std::string> sanitizerSymbols = SanitizerRuntimeSymbols(library);
  std::vector<std::string> disallowed;
  int undefined = 0;
  for (const std::string& line : CommandLines("nm -D --undefined-only '" + library.string() + "'")) {
    std::istringstream fields(line);
    std::string kind, symbol;
    if (!(fields >> kind >> symbol)) continue;
    ++undefined;
    if (kind == "w" || kind == "v") continue;  // weak: __gmon_start__, _ITM_*, __cxa_finalize
    const size_t at = symbol.find('@');
    const std::string name = symbol.substr(0, at);
    const std::string version = at == std::string::npos ? "" : symbol.substr(symbol.find_first_not_of('@', at));
    bool allowed = sanitizerSymbols.count(name) > 0;
    for (const char* runtime : {"GLIBC_", "GLIBCXX_", "CXXABI_", "GCC_"})
      allowed = allowed || StartsWith(version, runtime);
    if (!allowed) disallowed.push_back(symbol);
  }
  EXPECT_GT(undefined, 0);
  EXPECT_TRUE(disallowed.empty()) << ::testing::PrintToString(disallowed);
}

}  // namespace
}  // namespace minihost::testing
