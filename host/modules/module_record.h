// The module record a module exports as `g_privateBinary`: its identifier and the frameworks it
// depends on, which the host resolves against the frameworks it has.
#pragma once

#include <string>

#include "host_abi.h"

namespace minihost {

// The reason the record cannot be resolved, or empty when every dependency is known.
std::string CheckModuleRecord(const HostModuleRecord& record);

}  // namespace minihost
