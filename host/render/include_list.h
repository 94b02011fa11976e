// The include/exclude list value (data type HOST_TYPE_INCLUDE_LIST) and the library over it.
#pragma once

#include <string>
#include <vector>

#include "host_abi.h"

// Names the objects it includes. A reference is an object's name, resolved in the document
// that an object set is built for, so a list stays valid when its material is copied into
// another document.
struct HostIncludeList {
  std::vector<std::string> objectNames;
};

// The objects of one document that a list names, in document order.
struct HostObjectSet {
  std::vector<const HostObject*> objects;
};

namespace minihost {

// The library's function table (registry id HOST_LIBRARY_INCLUDE_LIST). BuildObjectSet answers
// null for a null list or document, or when memory runs out; its flags are not used.
const HostIncludeListLibrary* IncludeListLibrary();

}  // namespace minihost
