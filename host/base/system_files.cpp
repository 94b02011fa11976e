/*
 * Wraps two platform-specific file operations: a move that replaces its target, and the text of
 * the last system error, which a failed move gives as its reason. On Windows the text comes from
 * FormatMessageW, converted to UTF-8 and trimmed. Elsewhere it is strerror of errno.
 */
#include "base/system_files.h"

#if defined(_WIN32)
#include <windows.h>

#include <filesystem>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace minihost {

#if defined(_WIN32)

std::string LastSystemErrorText() {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates text itself, which is why LocalFree follows. On
  // failure, text stays null and length is zero.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message;
  if (length > 0) {
    // The first call only measures the UTF-8 size; the second writes into the string resized to
    // it.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    message.resize(static_cast<size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(), size,
                        nullptr, nullptr);
  }
  LocalFree(text);
  // The system's texts end in a full stop and a line break.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  // When the system has no text, the bare code is given instead, such as "error 5".
  return message.empty() ? "error " + std::to_string(code) : message;
}

bool MoveFileOver(const std::string& from, const std::string& to, std::string& reason) {
  // The narrow names are in the same code page as the C runtime's fopen takes them.
  if (MoveFileExW(std::filesystem::path(from).c_str(), std::filesystem::path(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING) != 0)
    return true;
  // The error is read at once, before another call can overwrite it.
  reason = LastSystemErrorText();
  return false;
}

#else

std::string LastSystemErrorText() { return std::strerror(errno); }

bool MoveFileOver(const std::string& from, const std::string& to, std::string& reason) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  reason = LastSystemErrorText();
  return false;
}

#endif

}  // namespace minihost
