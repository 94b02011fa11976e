/*
 * Forwards core allocation calls to the host's core table, passing along the requester's file and
 * line. With no host root, an allocation answers null and a free of a real block asserts.
 */
#include "core/memory.h"

#include <cassert>

#include "core/host_api.h"

namespace core {

void* AllocateBytes(size_t bytes, SourceLocation where) {
  const HostApiRoot* api = GetHostApi();
  if (api == nullptr) return nullptr;
  return api->core->Alloc(bytes, where.file, where.line);
}

void FreeBytes(void* block) {
  const HostApiRoot* api = GetHostApi();
  if (block == nullptr) return;
  // The null check comes first, so freeing null never needs a host root. Only a real block that
  // outlives the root trips the assert.
  assert(api != nullptr && "a host block outlived the host root");
  if (api != nullptr) api->core->Free(block);
}

}  // namespace core
