// The whole text of a file, read in chunks into a string that this code grows itself: a lack
// of memory throws std::bad_alloc, where a stream's formatted read would swallow it and answer
// a shortened text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace minihost {

// The file's bytes in text; false with a reason ("cannot read the file (<why>)", or "the file
// is larger than <maxBytes> bytes", found before more than that is read) when it fails.
bool ReadFileText(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                  std::string& reason);

}  // namespace minihost
