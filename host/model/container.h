// The settings container: typed values keyed by 32-bit id. A read of the wrong type answers
// the reader's fallback, as a read of a missing id does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "model/include_list.h"
#include "host_abi.h"

namespace minihost {

// Alternatives in the order of ValueTypeOf's answers.
using Value = std::variant<int32_t, bool, double, HostVector, std::string, HostIncludeList>;

// The HOST_TYPE_* number of a value.
int32_t ValueTypeOf(const Value& value);

}  // namespace minihost

struct HostContainer {
  std::map<int32_t, minihost::Value> entries;

  int32_t TypeOf(int32_t id) const;
  // The value under id when it holds a T, else null.
  template <typename T>
  const T* Find(int32_t id) const {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
  }
};
