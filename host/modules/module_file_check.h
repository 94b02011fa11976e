// A look at a module file before the operating system's loader maps it. The Linux loader maps
// each loadable segment from the file's range that the program headers give; a range past
// the end of a cut-short file faults with SIGBUS on first touch, inside the loader, where no
// report can be made. On Windows the loader's own answer stands.
#pragma once

#include <filesystem>
#include <string>

namespace minihost {

// "" when the file can be handed to the loader: a 64-bit ELF file whose program headers and
// every loadable segment's file range lie within the file. Else why it cannot be loaded.
std::string ModuleFileProblem(const std::filesystem::path& file);

}  // namespace minihost
