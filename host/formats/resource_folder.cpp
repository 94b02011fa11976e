#include "formats/resource_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/file_text.h"
#include "base/folder_listing.h"
#include "formats/string_table.h"
#include "formats/symbol_header.h"
#include "formats/tokenizer.h"

namespace minihost {
namespace {

namespace fs = std::filesystem;

// A fault, with the file it was found in.
struct FileFault {
  LocatedError error;
};

std::string ReadFile(const fs::path& file) {
  std::error_code code;
  if (!fs::is_regular_file(file, code)) throw FileFault{{file.string(), 0, "the file is missing"}};
  std::string text;
  std::string reason;
  if (!ReadFileText(file, text.max_size(), text, reason))
    throw FileFault{{file.string(), 0, "the file cannot be read"}};
  return text;
}

// Runs a parser over a file's text, giving its faults the file's path.
template <typename Parse>
auto ParseFile(const fs::path& file, Parse parse) {
  const std::string text = ReadFile(file);
  try {
    return parse(text);
  } catch (const ParseError& fault) {
    throw FileFault{{file.string(), fault.line, fault.reason}};
  }
}

void LoadDescription(const fs::path& res, const std::string& name, const SymbolTable& moduleSymbols,
                     HostResources& resources) {
  const SymbolTable ids = ParseFile(res / "description" / (name + ".h"), ParseSymbolHeader);
  const std::vector<const SymbolTable*> symbols = {&ids, &moduleSymbols};
  auto description = std::make_shared<Description>(
      ParseFile(res / "description" / (name + ".res"),
                [&](const std::string& text) { return ParseDescription(text, name, symbols); }));
  description->labels =
      ParseFile(res / "strings_en-US" / "description" / (name + ".str"),
                [&](const std::string& text) { return ParseStringTable(text, name, symbols); })
          .texts;
  resources.descriptions[name] = std::move(description);
}

}  // namespace

std::unique_ptr<HostResources> LoadResources(const fs::path& moduleFolder, LocatedError& error) {
  const fs::path res = moduleFolder / "res";
  auto resources = std::make_unique<HostResources>();
  try {
    const SymbolTable symbols = ParseFile(res / "c4d_symbols.h", ParseSymbolHeader);
    resources->strings =
        ParseFile(res / "strings_en-US" / "c4d_strings.str", [&](const std::string& text) {
          return ParseStringTable(text, "", {&symbols});
        }).texts;

    std::vector<std::string> names;  // descriptions by name, in a fixed order
    std::vector<fs::path> entries;
    std::string unreadable;  // an unreadable folder holds no description
    ListFolder(res / "description", entries, unreadable);
    for (const fs::path& entry : entries)
      if (entry.extension() == ".res") names.push_back(entry.stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) LoadDescription(res, name, symbols, *resources);
  } catch (const FileFault& fault) {
    error = fault.error;
    return nullptr;
  }
  return resources;
}

}  // namespace minihost
