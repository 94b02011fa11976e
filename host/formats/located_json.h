// JSON text read into a tree that keeps the line of every value, for error messages that
// point at the offending value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/located_error.h"

namespace minihost {

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  int line = 0;  // 1-based line of the value's last character ('{' or '[' for containers)

  bool boolean = false;
  double number = 0.0;     // every number, as a double
  bool integral = false;   // written as an integer that fits int64_t
  int64_t integer = 0;     // its value when integral
  std::string text;        // string
  std::vector<JsonValue> items;     // array
  std::vector<JsonMember> members;  // object, in file order; keys are unique

  // The member of an object with that key, or null.
  const JsonValue* Find(const std::string& key) const;
};

struct JsonMember {
  std::string key;
  int keyLine = 0;
  JsonValue value;
};

// Parses text (strict JSON; a duplicate key within an object and nesting deeper than 200
// levels are errors). On failure answers false with the error at the line of the offending
// token, located in fileName.
bool ParseLocatedJson(const std::string& text, const std::string& fileName, JsonValue& root,
                      LocatedError& error);

}  // namespace minihost
