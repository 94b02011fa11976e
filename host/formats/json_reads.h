// Typed reads of located JSON values that report the first mistake as a LocatedError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "host_abi.h"
#include "formats/located_json.h"

namespace minihost {

class JsonReads {
 public:
  explicit JsonReads(std::string fileName) : fileName_(std::move(fileName)) {}

  // Records the error (only the first one counts) and answers false.
  bool Fail(int line, const std::string& reason);
  const LocatedError& Error() const { return error_; }

  bool IsObject(const JsonValue& v);
  bool IsArray(const JsonValue& v);
  // Every key of the object is one of allowed.
  bool HasOnlyKeys(const JsonValue& object, std::initializer_list<const char*> allowed);
  // The member with that key, or null after reporting it missing at the object's line.
  const JsonValue* Required(const JsonValue& object, const char* key);

  bool ReadString(const JsonValue& v, std::string& out);
  bool ReadBool(const JsonValue& v, bool& out);
  bool ReadNumber(const JsonValue& v, double& out);  // finite
  bool ReadInt32(const JsonValue& v, int32_t& out);  // integer literal in 32-bit range
  bool ReadInt32InRange(const JsonValue& v, int32_t low, int32_t high, const char* what, int32_t& out);
  bool ReadVector(const JsonValue& v, HostVector& out);  // [x, y, z]
  // Reads the member under key with read when the object has it; else leaves out alone.
  template <typename Read, typename T>
  bool ReadOptional(const JsonValue& object, const char* key, Read read, T& out) {
    const JsonValue* v = object.Find(key);
    return v == nullptr || (this->*read)(*v, out);
  }

 private:
  std::string fileName_;
  LocatedError error_;
  bool failed_ = false;
};

}  // namespace minihost
