// The include/exclude list value (type 1009290). A reference is an object's name, resolved in
// the document that an object set is built for, so a list stays valid when its material is
// copied into another document.
#pragma once

#include <string>
#include <vector>

#include "host_abi.h"

struct HostIncludeList {
  std::vector<std::string> objectNames;
};
