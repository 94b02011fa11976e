// HostCoreTable: the allocator, each block kept under the module that asked for it.
#include "core/table_guard.h"
#include "core/tables.h"
#include "plugins/host.h"
#include "plugins/module_scope.h"

namespace minihost {

namespace {

void* Alloc(size_t size, const char* file, int32_t line) {
  return Host::Active().Allocator().Allocate(size, file, line, ModuleScope::Current());
}

void Free(void* block) {
  Host& host = Host::Active();
  if (!host.Allocator().Free(block)) host.Reporter().Report("minihost: free of a block that is not live");
}

}  // namespace

const HostCoreTable kCoreTable = {NoThrow<Alloc>, NoThrow<Free>};

}  // namespace minihost
