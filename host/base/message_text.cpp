/*
 * Builds message text by escaping control bytes one at a time. Bytes 0x80 and above pass through
 * untouched, so multibyte UTF-8 survives. Doubles are printed with std::to_chars.
 */
#include "base/message_text.h"

#include <charconv>

namespace minihost {

std::string EscapedForMessage(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      case '\0': escaped += "\\0"; break;
      default:
        // For example, byte 0x1B becomes "\x1B" from its high nibble 1 and low nibble B, and DEL
        // becomes "\x7F".
        if (byte < 0x20 || byte == 0x7F) {
          escaped += "\\x";
          escaped += kHex[byte >> 4];
          escaped += kHex[byte & 0xF];
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string QuotedForMessage(std::string_view text) {
  return "\"" + EscapedForMessage(text) + "\"";
}

std::string NumberForMessage(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  // to_chars writes no terminator, so the string ends at result.ptr.
  return std::string(text, result.ptr);
}

}  // namespace minihost
