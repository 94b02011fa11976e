/*
 * Stores text as one host block of bytes plus a terminating zero, or no block when empty. Set and
 * Insert both go through Compose, which builds the whole new text in a fresh block before
 * releasing the old one, so a failure leaves the string as it was and inserting a string into
 * itself still reads intact bytes. Positions become byte offsets by counting the bytes that start
 * a character.
 */
#include "core/host_string.h"

#include <cstring>
#include <limits>

namespace core {
namespace {

// A UTF-8 continuation byte (10xxxxxx) does not start a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u; }

}  // namespace

String::~String() { Release(); }

// The moved-from string is left empty and owns nothing, so its destructor frees nothing.
String::String(String&& other) noexcept : text_(other.text_), bytes_(other.bytes_) {
  other.text_ = nullptr;
  other.bytes_ = 0;
}

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    Release();
    text_ = other.text_;
    bytes_ = other.bytes_;
    other.text_ = nullptr;
    other.bytes_ = 0;
  }
  return *this;
}

Error String::Set(const char* text, SourceLocation where) {
  const int64_t bytes = text != nullptr ? static_cast<int64_t>(std::strlen(text)) : 0;
  return Compose(text, bytes, nullptr, 0, nullptr, 0, where);
}

Error String::Insert(int64_t position, const String& other, SourceLocation where) {
  const int64_t offset = ByteOffsetOf(position);
  if (offset < 0) return Error::kOutOfRange;
  const char* tail = text_ != nullptr ? text_ + offset : nullptr;
  return Compose(text_, offset, other.text_, other.bytes_, tail, bytes_ - offset, where);
}

int64_t String::GetLength() const {
  int64_t characters = 0;
  for (int64_t i = 0; i < bytes_; ++i) {
    if (StartsCharacter(text_[i])) ++characters;
  }
  return characters;
}

int64_t String::ByteOffsetOf(int64_t position) const {
  if (position < 0) return -1;
  int64_t characters = 0;
  for (int64_t i = 0; i < bytes_; ++i) {
    if (StartsCharacter(text_[i])) {
      if (characters == position) return i;
      ++characters;
    }
  }
  // A position equal to the character count maps to the end: "Äth" is 4 bytes and 3 characters, so
  // position 3 answers 4 and position 4 answers -1.
  return characters == position ? bytes_ : -1;
}

Error String::Compose(const char* head, int64_t headBytes, const char* middle,
                      int64_t middleBytes, const char* tail, int64_t tailBytes,
                      SourceLocation where) {
  const int64_t limit = std::numeric_limits<int64_t>::max() - 1;
  // Checked by subtraction so that the sum never overflows; the limit keeps room for the
  // terminating zero.
  if (middleBytes > limit - headBytes || tailBytes > limit - headBytes - middleBytes) {
    return Error::kOutOfMemory;
  }
  const int64_t bytes = headBytes + middleBytes + tailBytes;
  char* text = nullptr;
  if (bytes > 0) {
    text = AllocateElements<char>(bytes + 1, where);
    if (text == nullptr) return Error::kOutOfMemory;
    if (headBytes > 0) std::memcpy(text, head, static_cast<size_t>(headBytes));
    if (middleBytes > 0) std::memcpy(text + headBytes, middle, static_cast<size_t>(middleBytes));
    if (tailBytes > 0) {
      std::memcpy(text + headBytes + middleBytes, tail, static_cast<size_t>(tailBytes));
    }
    text[bytes] = '\0';
  }
  // The old block is released only after the new one is filled, since head, middle or tail may
  // point into it.
  Release();
  text_ = text;
  bytes_ = bytes;
  return Error::kNone;
}

void String::Release() {
  FreeBytes(text_);
  text_ = nullptr;
  bytes_ = 0;
}

}  // namespace core
