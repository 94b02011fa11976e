// The host's diagnostics: every problem the host finds (a module that fails to load, a bad
// resource file, a leaked block) becomes one line here, in the order found.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace minihost {

class Reporter {
 public:
  // echo: also write each line to standard error as it arrives; copy, when given: also
  // append each line there (for tests of whole commands).
  explicit Reporter(bool echo, std::vector<std::string>* copy = nullptr)
      : echo_(echo), copy_(copy) {}

  void Report(const std::string& line);
  std::vector<std::string> Lines() const;

 private:
  bool echo_;
  std::vector<std::string>* copy_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace minihost
