// Blocks aligned to a power of two, through the platform's own calls: aligned_alloc and free,
// on Windows _aligned_malloc and _aligned_free (a block of one must go back to the other).
#pragma once

#include <cstddef>
#include <cstdlib>

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace minihost {

// `size` is a non-zero multiple of `alignment`; null when there is no memory.
inline void* AllocateAlignedBlock(size_t alignment, size_t size) {
#if defined(_WIN32)
  return _aligned_malloc(size, alignment);
#else
  return std::aligned_alloc(alignment, size);
#endif
}

inline void FreeAlignedBlock(void* block) {
#if defined(_WIN32)
  _aligned_free(block);
#else
  std::free(block);
#endif
}

}  // namespace minihost
