// The include/exclude list value (type 1009290): the scene objects a list names, by identity.
// Only a holder for now; what the objects are is the documents' business.
#ifndef MINIHOST_CORE_INCLUDE_LIST_H
#define MINIHOST_CORE_INCLUDE_LIST_H

#include <vector>

#include "host_abi.h"

struct HostIncludeList {
  std::vector<const HostObject*> objects;
};

#endif
