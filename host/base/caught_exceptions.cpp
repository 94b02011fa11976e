/*
 * Keeps two process-wide atomic counters that CountCaught bumps from any thread and CaughtSoFar
 * reads, one after the other rather than as one snapshot.
 */
#include "base/caught_exceptions.h"

#include <atomic>

namespace minihost {
namespace {

std::atomic<int64_t> caughtOutOfMemory{0};
std::atomic<int64_t> caughtOther{0};

}  // namespace

CaughtExceptions CaughtSoFar() {
  return CaughtExceptions{caughtOutOfMemory.load(), caughtOther.load()};
}

void CountCaught(bool outOfMemory) noexcept {
  ++(outOfMemory ? caughtOutOfMemory : caughtOther);
}

}  // namespace minihost
