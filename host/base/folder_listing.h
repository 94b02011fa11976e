// The entries of a folder, listed through the operating system. (The standard library's
// directory iterator allocates inside functions it declares noexcept, so a lack of memory
// there would end the program instead of failing the listing.)
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace minihost {

// The paths of the folder's entries but "." and "..", in no particular order; false with
// the reason ("<folder>: cannot be read (<why>)") when the folder cannot be read to the end.
// A lack of memory throws std::bad_alloc.
bool ListFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& entries,
                std::string& reason);

}  // namespace minihost
