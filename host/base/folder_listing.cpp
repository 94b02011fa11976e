/*
 * Lists a folder through FindFirstFileW and FindNextFileW on Windows, and through opendir and
 * readdir elsewhere, joining each name to the folder path and dropping "." and "..". A local
 * Closer releases the search handle or directory on every return, including when push_back throws.
 * Both versions tell the end of the listing from a failure by the error state left afterwards:
 * ERROR_NO_MORE_FILES on Windows, or errno still zero elsewhere.
 */
#include "base/folder_listing.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

namespace minihost {
namespace {

bool IsDotOrDotDot(const std::filesystem::path& name) { return name == "." || name == ".."; }

std::string CannotRead(const std::filesystem::path& folder, const std::error_code& code) {
  return folder.string() + ": cannot be read (" + code.message() + ")";
}

}  // namespace

#ifdef _WIN32

bool ListFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& entries,
                std::string& reason) {
  WIN32_FIND_DATAW found;
  const std::wstring pattern = (folder / L"*").wstring();
  // On success, the first entry is already in found, which is why the loop is do-while.
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    reason = CannotRead(folder, std::error_code(static_cast<int>(GetLastError()), std::system_category()));
    return false;
  }
  struct Closer {
    HANDLE handle;
    ~Closer() { FindClose(handle); }
  } closer{search};
  do {
    const std::filesystem::path name(found.cFileName);
    if (!IsDotOrDotDot(name)) entries.push_back(folder / name);
  } while (FindNextFileW(search, &found));
  // FindNextFileW answers false both at the end and on failure, so only the last error tells them
  // apart.
  const DWORD last = GetLastError();
  if (last != ERROR_NO_MORE_FILES) {
    reason = CannotRead(folder, std::error_code(static_cast<int>(last), std::system_category()));
    return false;
  }
  return true;
}

#else

bool ListFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& entries,
                std::string& reason) {
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) {
    reason = CannotRead(folder, std::error_code(errno, std::generic_category()));
    return false;
  }
  struct Closer {
    DIR* directory;
    ~Closer() { closedir(directory); }
  } closer{directory};
  for (;;) {
    // readdir returns null both at the end and on error, setting errno only for an error, so errno
    // is cleared before each call.
    errno = 0;
    const dirent* entry = readdir(directory);
    if (entry == nullptr) break;
    const std::filesystem::path name(entry->d_name);
    if (!IsDotOrDotDot(name)) entries.push_back(folder / name);
  }
  if (errno != 0) {
    reason = CannotRead(folder, std::error_code(errno, std::generic_category()));
    return false;
  }
  return true;
}

#endif

}  // namespace minihost
