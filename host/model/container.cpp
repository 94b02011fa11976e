/*
 * Gives a stored value's HOST_TYPE_* number by its variant index, and answers HOST_TYPE_NONE for
 * an id that is absent.
 */
#include "model/container.h"

namespace minihost {

int32_t ValueTypeOf(const Value& value) {
  static constexpr int32_t kTypes[] = {HOST_TYPE_INT32,  HOST_TYPE_BOOL,   HOST_TYPE_FLOAT,
                                       HOST_TYPE_VECTOR, HOST_TYPE_STRING, HOST_TYPE_INCLUDE_LIST};
  // A Value alternative with no entry in this table stops the build.
  static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == std::variant_size_v<Value>);
  return kTypes[value.index()];
}

}  // namespace minihost

int32_t HostContainer::TypeOf(int32_t id) const {
  auto found = entries.find(id);
  return found == entries.end() ? HOST_TYPE_NONE : minihost::ValueTypeOf(found->second);
}
