// DescID: a view of a host description id (a list of levels, each an id and a type), read
// through the host's description library.
#pragma once

#include <cstdint>

#include "host_abi.h"

// The description library (1000467) of the host's plug-in registry, or null when absent.
const HostDescriptionLibrary* FindDescriptionLibrary();

class DescID {
 public:
  explicit DescID(const HostDescId* id) : id_(id) {}

  // The id of the first level; 0 when the description library is absent or there is no id.
  int32_t FirstLevelId() const;
  const HostDescId* GetHostDescId() const { return id_; }

 private:
  const HostDescId* id_;
};
