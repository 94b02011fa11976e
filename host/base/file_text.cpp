/*
 * Reads a file into a string in 16 KiB chunks, after refusing a directory and checking a regular
 * file's stated size. The limit is checked again for each chunk, so a device or pipe that gives
 * more than maxBytes fails before the excess is kept.
 */
#include "base/file_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace minihost {
namespace {

bool TooLarge(size_t maxBytes, std::string& reason) {
  reason = "the file is larger than " + std::to_string(maxBytes) + " bytes";
  return false;
}

}  // namespace

bool ReadFileText(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                  std::string& reason) {
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    reason = std::string("cannot read the file (") + std::strerror(EISDIR) + ")";
    return false;
  }
  // A regular file states its size; a device or pipe is known only by what it gives.
  const std::uintmax_t size = std::filesystem::file_size(file, ignored);
  // An unknown size (ignored set) is no error; the chunk loop enforces the limit instead.
  if (!ignored && size > maxBytes) return TooLarge(maxBytes, reason);
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    reason = std::string("cannot read the file (") + std::strerror(errno) + ")";
    return false;
  }
  text.clear();
  char chunk[1 << 14];
  // The second test keeps a final short chunk: read fails on it, yet gcount still holds its bytes.
  while (stream.read(chunk, sizeof(chunk)) || stream.gcount() > 0) {
    const auto count = static_cast<size_t>(stream.gcount());
    // Subtracting cannot wrap, because text.size() never exceeds maxBytes here.
    if (count > maxBytes - text.size()) return TooLarge(maxBytes, reason);
    text.append(chunk, count);
  }
  if (stream.bad()) {
    reason = std::string("cannot read the file (") + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace minihost
