// The module's resources (res/ beside the module: string tables and descriptions), loaded by
// the host once for the whole module and held until the module's end.
#pragma once

#include <cstdint>

#include "core/host_string.h"
#include "host_abi.h"

// Has the host load the resources from the module's folder. Only the first call loads; every
// later one answers what the first did.
bool LoadModuleResources();

// The loaded resources, or null.
const HostResources* GetModuleResources();

// String resource number as a host string; empty when the resources are not loaded, the
// number is absent or no memory can be had for the copy.
core::String LoadResourceString(int32_t number);

// The host's own name for a number (its text may be empty).
core::String GetHostName(int32_t number);

// Gives the resources back to the host; the next LoadModuleResources loads again. Only the
// entry calls this, at the module's end.
void ReleaseModuleResources();
