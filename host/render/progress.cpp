/*
 * Reports render progress by counting rows finished on any thread and printing a whole percentage
 * on stderr, rewritten in place with a carriage return. Whether it prints is fixed at
 * construction.
 */
#include "render/progress.h"

#include <unistd.h>

#include <cstdio>

namespace minihost {

RenderProgress::RenderProgress(int32_t rows, ProgressDisplay display)
    : rows_(rows),
      shown_(display == ProgressDisplay::kAlways ||
             (display == ProgressDisplay::kWhenTerminal && isatty(STDERR_FILENO) == 1)) {}

void RenderProgress::RowDone() {
  const int32_t done = done_.fetch_add(1) + 1;
  // The check on rows_ avoids a division by zero for an empty image.
  if (!shown_ || rows_ <= 0) return;
  const auto percent = static_cast<int32_t>(static_cast<int64_t>(done) * 100 / rows_);
  std::lock_guard<std::mutex> lock(printing_);
  // Threads may reach the lock out of order, so a lower percentage arriving late is dropped rather
  // than printed over a higher one.
  if (percent <= printedPercent_) return;
  printedPercent_ = percent;
  std::fprintf(stderr, "\rrendering %3d%%", static_cast<int>(percent));
  std::fflush(stderr);
}

void RenderProgress::Finish() {
  if (!shown_) return;
  std::lock_guard<std::mutex> lock(printing_);
  if (printedPercent_ >= 0) std::fprintf(stderr, "\n");
}

}  // namespace minihost
