// The count of exceptions the host caught and answered as a failure (in its function tables,
// and where the renderer stops a worker), so that a command can tell a run that lost memory
// on the way from a clean one.
#pragma once

#include <cstdint>

namespace minihost {

// Exceptions the host caught and answered as a failure, since the program started.
struct CaughtExceptions {
  int64_t outOfMemory = 0;  // std::bad_alloc
  int64_t other = 0;        // anything else
};
CaughtExceptions CaughtSoFar();
void CountCaught(bool outOfMemory) noexcept;

}  // namespace minihost
