// File operations whose form differs between the platforms: moving a finished file over an
// existing one, and the text of the last system error.
#pragma once

#include <string>

namespace minihost {

// Moves the file `from` to `to`, replacing a file already at `to` (rename on Linux; on
// Windows, where rename refuses an existing target, MoveFileExW). False with the reason.
bool MoveFileOver(const std::string& from, const std::string& to, std::string& reason);

// The system's text for the error of the last failed call (errno, on Windows GetLastError).
std::string LastSystemErrorText();

}  // namespace minihost
