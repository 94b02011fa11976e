// BaseArray<T>: a growable array in host memory. Fields in this order: the element storage,
// the count and the capacity (signed 64-bit). An empty array owns no storage. Flush empties it
// and keeps the storage; the storage goes back to the host only on Reset and in the
// destructor, and only when the capacity is above 0.
//
// Elements are plain records moved as bytes. Growth: an append into a full array enlarges it
// to (capacity + 1) * 3 / 2 elements rounded up to a multiple of 16; an array without storage
// gets 16. A failed enlargement loses nothing: storage, count and capacity stay as they were.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/memory.h"

namespace core {

template <typename T>
class BaseArray {
  static_assert(std::is_trivially_copyable_v<T>, "BaseArray moves its elements as bytes");

 public:
  BaseArray() = default;
  ~BaseArray() { Reset(); }
  BaseArray(const BaseArray&) = delete;
  BaseArray& operator=(const BaseArray&) = delete;

  int64_t GetCount() const { return count_; }
  int64_t GetCapacity() const { return capacity_; }

  // The first element, or null when the array is empty.
  T* GetFirst() { return count_ > 0 ? storage_ : nullptr; }
  const T* GetFirst() const { return count_ > 0 ? storage_ : nullptr; }

  T& operator[](int64_t index) {
    assert(index >= 0 && index < count_);
    return storage_[index];
  }
  const T& operator[](int64_t index) const {
    assert(index >= 0 && index < count_);
    return storage_[index];
  }

  // Appends a copy of value; false when the array was full and could not be enlarged.
  [[nodiscard]] bool Append(const T& value, SourceLocation where = SourceLocation()) {
    const T copy = value;  // value may live in the storage that an enlargement replaces
    if (count_ == capacity_ && !Reallocate(GrownCapacity(capacity_), where)) return false;
    storage_[count_] = copy;
    ++count_;
    return true;
  }

  // Makes room for at least capacity elements in one step; false when the memory cannot be
  // had, with nothing lost.
  [[nodiscard]] bool EnsureCapacity(int64_t capacity, SourceLocation where = SourceLocation()) {
    if (capacity <= capacity_) return true;
    return Reallocate(capacity, where);
  }

  // Count 0; storage and capacity stay for the next use.
  void Flush() { count_ = 0; }

  // Gives the storage back (when the capacity is above 0) and leaves the array empty.
  void Reset() {
    if (capacity_ > 0) FreeBytes(storage_);
    storage_ = nullptr;
    count_ = 0;
    capacity_ = 0;
  }

  // The capacity an append into a full array of this capacity enlarges it to; 0 when that
  // cannot be formed in 64 bits.
  static int64_t GrownCapacity(int64_t capacity) {
    constexpr int64_t kStep = 16;
    if (capacity <= 0) return kStep;
    if (capacity > (std::numeric_limits<int64_t>::max() - 2 * kStep) / 3) return 0;
    const int64_t grown = (capacity + 1) * 3 / 2;
    return (grown + kStep - 1) / kStep * kStep;
  }

 private:
  bool Reallocate(int64_t capacity, SourceLocation where) {
    if (capacity <= capacity_) return false;
    T* storage = AllocateElements<T>(capacity, where);
    if (storage == nullptr) return false;
    if (count_ > 0) std::memcpy(static_cast<void*>(storage), storage_, sizeof(T) * count_);
    if (capacity_ > 0) FreeBytes(storage_);
    storage_ = storage;
    capacity_ = capacity;
    return true;
  }

  T* storage_ = nullptr;
  int64_t count_ = 0;
  int64_t capacity_ = 0;
};

}  // namespace core
