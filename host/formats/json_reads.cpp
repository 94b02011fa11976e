/*
 * Typed checks over a parsed located JSON tree: each Is or Read method either stores its result in
 * out and answers true, or records a located error through Fail and answers false. Because Fail
 * keeps only the first error, a caller can chain reads with && and report Error() once at the end.
 * ReadInt32InRange builds on ReadInt32 and ReadVector on ReadNumber, so when an inner read fails,
 * its message is the one kept.
 */
#include "formats/json_reads.h"

#include <cmath>
#include <limits>

#include "base/message_text.h"

namespace minihost {

bool JsonReads::Fail(int line, const std::string& reason) {
  // The failed_ flag, not the contents of error_, guards the slot, so a later failure never
  // replaces the first reason.
  if (!failed_) error_ = {fileName_, line, reason};
  failed_ = true;
  return false;
}

bool JsonReads::IsObject(const JsonValue& v) {
  // Fail runs only when the kind is wrong, and its false becomes the answer.
  return v.kind == JsonValue::Kind::kObject || Fail(v.line, "expected an object");
}

bool JsonReads::IsArray(const JsonValue& v) {
  return v.kind == JsonValue::Kind::kArray || Fail(v.line, "expected an array");
}

bool JsonReads::HasOnlyKeys(const JsonValue& object, std::initializer_list<const char*> allowed) {
  for (const JsonMember& member : object.members) {
    bool known = false;
    for (const char* key : allowed) known = known || member.key == key;
    // The first unknown key in file order is reported at its own key line, not at the object's
    // line.
    if (!known) return Fail(member.keyLine, "unknown field " + QuotedForMessage(member.key));
  }
  return true;
}

const JsonValue* JsonReads::Required(const JsonValue& object, const char* key) {
  const JsonValue* v = object.Find(key);
  // A missing key has no line of its own, so it is reported at the object's line, that of its '{'.
  if (v == nullptr) Fail(object.line, std::string("missing field \"") + key + "\"");
  return v;
}

bool JsonReads::ReadString(const JsonValue& v, std::string& out) {
  if (v.kind != JsonValue::Kind::kString) return Fail(v.line, "expected a string");
  out = v.text;
  return true;
}

bool JsonReads::ReadBool(const JsonValue& v, bool& out) {
  if (v.kind != JsonValue::Kind::kBool) return Fail(v.line, "expected true or false");
  out = v.boolean;
  return true;
}

bool JsonReads::ReadNumber(const JsonValue& v, double& out) {
  if (v.kind != JsonValue::Kind::kNumber) return Fail(v.line, "expected a number");
  // A number that came through as infinity or NaN is refused, so out only ever holds a finite
  // value.
  if (!std::isfinite(v.number)) return Fail(v.line, "number out of range");
  out = v.number;
  return true;
}

bool JsonReads::ReadInt32(const JsonValue& v, int32_t& out) {
  // A float literal such as 3.0 has integral false and is refused, and 3000000000 fails the range
  // test, so the cast below never narrows.
  if (v.kind != JsonValue::Kind::kNumber || !v.integral ||
      v.integer < std::numeric_limits<int32_t>::min() ||
      v.integer > std::numeric_limits<int32_t>::max()) {
    return Fail(v.line, "expected a 32-bit integer");
  }
  out = static_cast<int32_t>(v.integer);
  return true;
}

bool JsonReads::ReadInt32InRange(const JsonValue& v, int32_t low, int32_t high, const char* what,
                                 int32_t& out) {
  int32_t value = 0;
  // ReadInt32 has already recorded its own error on failure, so the range message is built only
  // for a valid 32-bit integer.
  if (!ReadInt32(v, value)) return false;
  if (value < low || value > high) {
    // For low 1, high 10 and what "count", a value of 12 gives "count must be 1 to 10".
    return Fail(v.line, std::string(what) + " must be " + std::to_string(low) + " to " +
                            std::to_string(high));
  }
  out = value;
  return true;
}

bool JsonReads::ReadVector(const JsonValue& v, HostVector& out) {
  if (v.kind != JsonValue::Kind::kArray || v.items.size() != 3) {
    return Fail(v.line, "expected an array of 3 numbers");
  }
  // Components go into a local, and out is assigned only after all three reads succeed, so a
  // failure at y leaves out untouched.
  HostVector read{};
  if (!ReadNumber(v.items[0], read.x) || !ReadNumber(v.items[1], read.y) ||
      !ReadNumber(v.items[2], read.z)) {
    return false;
  }
  out = read;
  return true;
}

}  // namespace minihost
