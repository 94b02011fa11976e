#include "formats/located_error.h"

#include "base/message_text.h"

namespace minihost {

std::string LocatedError::Line() const {
  const std::string at = line == kNoLine ? "" : ":" + std::to_string(line);
  return EscapedForMessage(file) + at + ": " + reason;
}

}  // namespace minihost
