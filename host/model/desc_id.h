// The description id of a parameter: a list of levels, each an id and a value type.
#pragma once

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
