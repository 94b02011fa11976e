// Render progress on the terminal: a percentage on stderr, rewritten in place.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace minihost {

enum class ProgressDisplay {
  kWhenTerminal,  // only when stderr is a terminal
  kAlways,
  kNever,
};

// Counts finished rows from any thread; prints when the whole percentage changes.
class RenderProgress {
 public:
  RenderProgress(int32_t rows, ProgressDisplay display);
  void RowDone();
  void Finish();  // ends the line

 private:
  const int32_t rows_;
  const bool shown_;
  std::atomic<int32_t> done_{0};
  std::mutex printing_;  // held only while a line is printed
  int32_t printedPercent_ = -1;
};

}  // namespace minihost
