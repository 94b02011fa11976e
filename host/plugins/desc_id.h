// The description id of a parameter: a list of levels, each an id and a value type.
#ifndef MINIHOST_PLUGINS_DESC_ID_H
#define MINIHOST_PLUGINS_DESC_ID_H

#include <cstdint>
#include <vector>

#include "host_abi.h"

struct HostDescLevel {
  int32_t id;
  int32_t type;  // HOST_TYPE_* of the parameter's value
};

struct HostDescId {
  std::vector<HostDescLevel> levels;
};

#endif
