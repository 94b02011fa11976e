/*
 * Keeps the module's host resources in two file-level values: a flag that a load was tried and the
 * loaded handle. LoadModuleResources asks the host at most once, the string lookups copy host
 * texts into host strings, and ReleaseModuleResources frees the handle and clears the flag so that
 * a later load asks again.
 */
#include "cinema/resources.h"

#include "cinema/module_path.h"
#include "core/host_api.h"

namespace {

// Set before the host is asked, so a failed load is not retried until ReleaseModuleResources
// clears the flag.
bool g_loadAttempted = false;
HostResources* g_resources = nullptr;

// A host-owned text copied into a host string; empty when no memory can be had.
core::String CopyText(const char* text) {
  core::String copy;
  if (copy.Set(text) != core::Error::kNone) return core::String();
  return copy;
}

}  // namespace

bool LoadModuleResources() {
  if (!g_loadAttempted) {
    g_loadAttempted = true;
    const HostApiRoot* api = core::GetHostApi();
    if (api != nullptr && !GetModulePath().IsEmpty()) {
      g_resources = api->resource->Load(GetModulePath().CStr());
    }
  }
  return g_resources != nullptr;
}

const HostResources* GetModuleResources() { return g_resources; }

core::String LoadResourceString(int32_t number) {
  const HostApiRoot* api = core::GetHostApi();
  if (api == nullptr || g_resources == nullptr) return core::String();
  return CopyText(api->resource->String(g_resources, number));
}

core::String GetHostName(int32_t number) {
  const HostApiRoot* api = core::GetHostApi();
  if (api == nullptr) return core::String();
  return CopyText(api->resource->HostName(number));
}

void ReleaseModuleResources() {
  const HostApiRoot* api = core::GetHostApi();
  if (g_resources != nullptr && api != nullptr) api->resource->Free(g_resources);
  g_resources = nullptr;
  g_loadAttempted = false;
}
