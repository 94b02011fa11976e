// core::String: a UTF-8 text whose storage comes from the host allocator. Lengths and
// positions count characters (code points); the text is kept zero-terminated. Copying needs
// memory, so a String is not copied implicitly: Set and Insert answer an error instead.
#pragma once

#include <cstdint>

#include "core/error.h"
#include "core/memory.h"

namespace core {

class String {
 public:
  String() = default;
  ~String();
  String(String&& other) noexcept;
  String& operator=(String&& other) noexcept;
  String(const String&) = delete;
  String& operator=(const String&) = delete;

  // Replaces the text with a copy of text (null counts as empty). On failure the string is
  // left unchanged.
  Error Set(const char* text, SourceLocation where = SourceLocation());

  // Inserts other, whole, before the character at position (0 to GetLength()). On failure
  // the string is left unchanged.
  Error Insert(int64_t position, const String& other, SourceLocation where = SourceLocation());

  // Number of characters.
  int64_t GetLength() const;
  bool IsEmpty() const { return bytes_ == 0; }
  // The zero-terminated text; "" for an empty string. Valid until the string changes.
  const char* CStr() const { return text_ != nullptr ? text_ : ""; }

 private:
  // Replaces the storage by head + middle + tail (byte ranges).
  Error Compose(const char* head, int64_t headBytes, const char* middle, int64_t middleBytes,
                const char* tail, int64_t tailBytes, SourceLocation where);
  // Byte offset of the character at position, or -1 beyond the end.
  int64_t ByteOffsetOf(int64_t position) const;
  void Release();

  char* text_ = nullptr;  // host block holding bytes_ + 1 bytes, or null when empty
  int64_t bytes_ = 0;
};

}  // namespace core
