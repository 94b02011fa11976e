// Error values of the core framework. Operations that can fail answer one; it must be looked
// at (nodiscard), since no exception ever reports a failure.
#pragma once

#include <cstdint>

namespace core {

enum class [[nodiscard]] Error : int32_t {
  kNone = 0,         // success
  kOutOfMemory,      // the host allocator answered no memory, or the size cannot be formed
  kOutOfRange,       // a position or count outside what the object holds
};

}  // namespace core
