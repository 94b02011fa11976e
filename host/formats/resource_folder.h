// A module's loaded res/ folder:
//   c4d_symbols.h                              string symbols and their numbers
//   strings_en-US/c4d_strings.str              the module's strings by symbol
//   description/<name>.res, description/<name>.h       each description and its ids
//   strings_en-US/description/<name>.str       each description's labels
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "formats/description.h"
#include "formats/located_error.h"

struct HostResources {
  std::map<int32_t, std::string> strings;
  std::map<std::string, std::shared_ptr<const minihost::Description>> descriptions;
};

namespace minihost {

// Loads the res/ folder of a module folder. Every file must be present and well formed; the
// first fault found is answered in `error` and the answer is null.
std::unique_ptr<HostResources> LoadResources(const std::filesystem::path& moduleFolder,
                                             LocatedError& error);

}  // namespace minihost
