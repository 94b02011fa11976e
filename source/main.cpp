// The module's start, end and message routines, called through the entry c4d_main.
#include <cstdint>

#include "atmosphere.h"
#include "cinema/entry.h"
#include "cinema/resources.h"
#include "host_abi.h"

// Registers the material. A refused registration is no reason to refuse the start.
bool ModuleStart() {
  atmosphere::RegisterPlanetAtmosphere();
  return true;
}

// The module holds nothing of its own to release; the entry releases the resources after it.
void ModuleEnd() {}

// The resource message has the resources loaded (once); every other one is accepted unread.
bool ModuleMessage(int32_t id, void* /*data*/) {
  if (id == HOST_MESSAGE_LOAD_RESOURCES) return LoadModuleResources();
  return true;
}
