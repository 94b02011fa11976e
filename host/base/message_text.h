// Text from a file or the command line echoed inside a one-line message: every character
// that could end or hide the line is written as an escape, so one report stays one line; and
// numbers as a message writes them.
#pragma once

#include <string>
#include <string_view>

namespace minihost {

// The text with newline, carriage return, tab and NUL as "\n", "\r", "\t" and "\0", and every
// other control character as "\xHH". A backslash stays as it is, so paths read as written.
std::string EscapedForMessage(std::string_view text);
// The escaped text in double quotes.
std::string QuotedForMessage(std::string_view text);
// The shortest text that reads back as the same double.
std::string NumberForMessage(double value);

}  // namespace minihost
