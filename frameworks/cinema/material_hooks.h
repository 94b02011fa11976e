// The host's table of material hooks, made of thunks over MaterialData's virtual operations.
// The node data pointer the host holds is the MaterialData* that the creation function gave.
#pragma once

#include "cinema/material_data.h"
#include "host_abi.h"

// The hooks of every material a module registers.
const HostMaterialHooks& GetMaterialHooks();

// The registration context under which Create calls create: a pointer to a slot of the
// module's own that lives as long as the module; null when every slot is taken.
void* GetMaterialCreatorContext(MaterialDataAllocator* create);
