// The include/exclude library over list values (data type HOST_TYPE_INCLUDE_LIST).
#pragma once

#include <vector>

#include "core/include_list.h"
#include "host_abi.h"

// The objects of one document that a list names, in document order.
struct HostObjectSet {
  std::vector<const HostObject*> objects;
};

namespace minihost {

// The library's function table (registry id HOST_LIBRARY_INCLUDE_LIST). BuildObjectSet answers
// null for a null list or document, or when memory runs out; its flags are not used.
const HostIncludeListLibrary* IncludeListLibrary();

}  // namespace minihost
