// Registration of a material kind with the host.
#pragma once

#include <cstdint>

#include "cinema/material_data.h"
#include "core/host_string.h"

// Registers the description descriptionName (from the module's loaded resources) with the
// host's description library, then the material: id, display name, flags, creation
// function, description name and level. False, with nothing registered, when the library is
// absent or refuses the description; otherwise the host's answer. The host copies name and
// descriptionName.
bool RegisterMaterialPlugin(int32_t id, const core::String& name, int32_t flags,
                            MaterialDataAllocator* create, const char* descriptionName,
                            int32_t level);
