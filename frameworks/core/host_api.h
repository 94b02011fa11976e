// The host's function-table root, kept from system start (request 1) to the module's end.
#pragma once

#include "host_abi.h"

namespace core {

// The root the host handed over, or null before system start and after the module's end.
const HostApiRoot* GetHostApi();

// The kept root, for code that runs only while the host has handed one over (operations on
// host objects, which exist only then). Asserts in debug builds that it is there.
const HostApiRoot& RequireHostApi();

// Keeps root (null forgets it). Only the entry calls this, never while other threads run.
void SetHostApi(const HostApiRoot* root);

}  // namespace core
