/*
 * Each line is appended under one mutex, so lines from several threads keep a single order across
 * the kept list, the copy and the echo.
 */
#include "base/report.h"

#include <cstdio>

namespace minihost {

void Reporter::Report(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(line);
  if (copy_ != nullptr) copy_->push_back(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> Reporter::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

}  // namespace minihost
