// A fault found in a file the host reads or writes: where it is and why.
#pragma once

#include <string>

namespace minihost {

struct LocatedError {
  static constexpr int kNoLine = -1;  // a file written, whose faults stand at no line

  std::string file;
  int line = 0;  // 1-based; 0: the file as a whole (missing or unreadable)
  std::string reason;

  // "<file>:<line>: <reason>" ("<file>: <reason>" at kNoLine), the file's name escaped.
  std::string Line() const;
};

}  // namespace minihost
