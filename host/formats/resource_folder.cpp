/*
 * Loads a module's res folder into one HostResources. It reads the symbol header first and then
 * the module's unnamed string table, resolved through those symbols. Next it loads each
 * description, in name order, from its own id header, its .res file and its label table. ReadFile
 * and ParseFile throw every fault as a LocatedError, and LoadResources catches it in one place. So
 * loading stops at the first fault and answers null, never a partly filled result.
 */
#include "formats/resource_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/file_text.h"
#include "base/folder_listing.h"
#include "formats/string_table.h"
#include "formats/symbol_header.h"

namespace minihost {
namespace {

namespace fs = std::filesystem;

// The folder's first fault is thrown as a LocatedError and answered by LoadResources.
std::string ReadFile(const fs::path& file) {
  std::error_code code;
  if (!fs::is_regular_file(file, code)) throw LocatedError{file.string(), 0, "the file is missing"};
  std::string text;
  std::string reason;
  // The limit is the most a string can hold, so these files have no size cap of their own.
  if (!ReadFileText(file, text.max_size(), text, reason))
    throw LocatedError{file.string(), 0, "the file cannot be read"};
  return text;
}

// What parse(text, fileName, arguments..., error) answers for the file's text.
template <typename Parse, typename... Arguments>
auto ParseFile(const fs::path& file, Parse parse, const Arguments&... arguments) {
  const std::string text = ReadFile(file);
  LocatedError error;
  auto parsed = parse(text, file.string(), arguments..., error);
  // The parser filled error when it answered nothing, so the fault thrown carries its file, line
  // and reason.
  if (!parsed) throw error;
  return std::move(*parsed);
}

void LoadDescription(const fs::path& res, const std::string& name, const SymbolTable& moduleSymbols,
                     HostResources& resources) {
  const SymbolTable ids = ParseFile(res / "description" / (name + ".h"), ParseSymbolHeader);
  // Both tables are passed, the description's own ids before the module's symbols.
  const std::vector<const SymbolTable*> symbols = {&ids, &moduleSymbols};
  auto description = std::make_shared<Description>(
      ParseFile(res / "description" / (name + ".res"), ParseDescription, name, symbols));
  description->labels =
      ParseFile(res / "strings_en-US" / "description" / (name + ".str"), ParseStringTable, name, symbols)
          .texts;
  resources.descriptions[name] = std::move(description);
}

}  // namespace

std::unique_ptr<HostResources> LoadResources(const fs::path& moduleFolder, LocatedError& error) {
  const fs::path res = moduleFolder / "res";
  auto resources = std::make_unique<HostResources>();
  try {
    // The module string table is parsed with an empty name, which matches a STRINGTABLE written
    // without a name.
    const SymbolTable symbols = ParseFile(res / "c4d_symbols.h", ParseSymbolHeader);
    resources->strings = ParseFile(res / "strings_en-US" / "c4d_strings.str", ParseStringTable,
                                   std::string(), std::vector<const SymbolTable*>{&symbols})
                             .texts;

    std::vector<std::string> names;  // descriptions by name, in a fixed order
    std::vector<fs::path> entries;
    std::string unreadable;  // an unreadable folder holds no description
    // Only names ending in .res start a description; the .h and .str files beside them are found
    // from that name.
    ListFolder(res / "description", entries, unreadable);
    for (const fs::path& entry : entries)
      if (entry.extension() == ".res") names.push_back(entry.stem().string());
    // Sorting makes the load order, and so the first fault reported, independent of the order the
    // folder listing gives.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) LoadDescription(res, name, symbols, *resources);
  } catch (LocatedError& fault) {
    // The fault is moved out of the catch, which is why it is caught by non-const reference.
    error = std::move(fault);
    return nullptr;
  }
  return resources;
}

}  // namespace minihost
