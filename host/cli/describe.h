// `minihost describe <plugins-folder> [<plugin id>]`: loads the plug-ins and prints each
// registered material (or the one asked for) with every parameter of a new material of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "host.h"

namespace minihost {

// Answers the exit code: 0, or 1 when a module failed to load or registered no material, the
// plug-in id is not a registered material, a material could not be made, or memory ran out;
// each problem is one line of the host's reports, and nothing is printed to out then but
// what was whole before it.
int Describe(const std::filesystem::path& pluginsFolder, std::optional<int32_t> pluginId,
             HostConfig config, std::ostream& out);

}  // namespace minihost
