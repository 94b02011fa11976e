// Memory from the host allocator. Every request carries the source file and line that asked
// for it, so the host can report live blocks by location. The macros pass the location of
// their own use; functions that allocate on a caller's behalf (BaseArray) take a
// SourceLocation whose default is the caller's position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

namespace core {

// A source file and line. Constructed without arguments, as a default argument, it is the
// position of the call that uses the default.
struct SourceLocation {
  constexpr SourceLocation(const char* file_ = __builtin_FILE(),
                           int32_t line_ = static_cast<int32_t>(__builtin_LINE()))
      : file(file_), line(line_) {}
  const char* file;
  int32_t line;
};

// A block of bytes from the host allocator: null when there is no host root or no memory.
// Blocks are aligned for any fundamental type (the host allocator's promise).
void* AllocateBytes(size_t bytes, SourceLocation where);

// Gives a block back to the host allocator; null is ignored.
void FreeBytes(void* block);

// Uninitialised room for count elements of T; null for no memory, a negative count or a
// byte size that does not fit in size_t.
template <typename T>
T* AllocateElements(int64_t count, SourceLocation where) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not supported");
  if (count < 0 || static_cast<uint64_t>(count) > std::numeric_limits<size_t>::max() / sizeof(T)) {
    return nullptr;
  }
  return static_cast<T*>(AllocateBytes(static_cast<size_t>(count) * sizeof(T), where));
}

// A T constructed in a host block that was cleared to zero first; null for no memory.
template <typename T>
T* ConstructCleared(SourceLocation where) {
  void* block = AllocateElements<T>(1, where);
  if (block == nullptr) return nullptr;
  std::memset(block, 0, sizeof(T));
  return new (block) T;
}

// Destroys an object made by ConstructCleared and gives its block back. For a polymorphic T
// the block is the most derived object's, found before the destructor runs.
template <typename T>
void DestroyObject(T* object) {
  if (object == nullptr) return;
  void* block;
  if constexpr (std::is_polymorphic_v<T>) {
    block = dynamic_cast<void*>(object);
  } else {
    block = object;
  }
  object->~T();
  FreeBytes(block);
}

}  // namespace core

// Room for count elements of type (uninitialised), or null.
#define NewMem(type, count) \
  ::core::AllocateElements<type>((count), ::core::SourceLocation{__FILE__, __LINE__})
// Frees a block from NewMem and sets the pointer to null.
#define DeleteMem(pointer) (::core::FreeBytes(pointer), (pointer) = nullptr)
// A zero-cleared, default-constructed object of type, or null.
#define NewObj(type) ::core::ConstructCleared<type>(::core::SourceLocation{__FILE__, __LINE__})
// Destroys an object from NewObj and sets the pointer to null.
#define DeleteObj(pointer) (::core::DestroyObject(pointer), (pointer) = nullptr)
