// What the module loader uses of the host: the table root it hands each module, and the
// services that keep what a module made under its number (blocks, reports, registrations,
// resources, material nodes), which the loader takes back when the module ends.
#pragma once

#include "base/allocator.h"
#include "base/report.h"
#include "host_abi.h"
#include "modules/material_nodes.h"
#include "modules/registry.h"
#include "modules/resource_store.h"

namespace minihost {

struct ModuleServices {
  const HostApiRoot* root;
  Allocator& allocator;
  Reporter& reporter;
  Registry& registry;
  ResourceStore& resources;
  MaterialNodes& materials;
};

}  // namespace minihost
