// The host's diagnostics: every problem the host finds (a module that fails to load, a bad
// resource file, a leaked block) becomes one line here, in the order found.
#ifndef MINIHOST_CORE_REPORT_H
#define MINIHOST_CORE_REPORT_H

#include <mutex>
#include <string>
#include <vector>

namespace minihost {

class Reporter {
 public:
  // echo: also write each line to standard error as it arrives.
  explicit Reporter(bool echo) : echo_(echo) {}

  void Report(const std::string& line);
  std::vector<std::string> Lines() const;

 private:
  bool echo_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace minihost

#endif
