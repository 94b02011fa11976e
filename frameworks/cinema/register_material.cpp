/*
 * Registers a material's description with the description library, then the material itself with
 * the host registry.
 */
#include "cinema/register_material.h"

#include "cinema/desc_id.h"
#include "cinema/material_hooks.h"
#include "cinema/resources.h"
#include "core/host_api.h"

bool RegisterMaterialPlugin(int32_t id, const core::String& name, int32_t flags,
                            MaterialDataAllocator* create, const char* descriptionName,
                            int32_t level) {
  const HostApiRoot* api = core::GetHostApi();
  const HostDescriptionLibrary* library = FindDescriptionLibrary();
  // The description library and a creation function are required before anything reaches the host.
  if (api == nullptr || library == nullptr || create == nullptr) return false;
  // The description is registered against the loaded module resources, so resources must be loaded
  // first.
  if (!library->Register(id, descriptionName, GetModuleResources())) return false;
  void* context = GetMaterialCreatorContext(create);
  // A full slot table fails here, after the description has already been registered.
  if (context == nullptr) return false;
  return api->registry->RegisterMaterial(id, name.CStr(), flags, &GetMaterialHooks(), context,
                                         descriptionName, level);
}
