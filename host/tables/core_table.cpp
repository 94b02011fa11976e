// HostCoreTable: the allocator, each block kept under the module that asked for it.
#include "tables/table_guard.h"
#include "tables/tables.h"
#include "tables/host_access.h"
#include "modules/module_scope.h"

namespace minihost {

namespace {

void* Alloc(size_t size, const char* file, int32_t line) {
  return ActiveHost().allocator.Allocate(size, file, line, ModuleScope::Current());
}

void Free(void* block) {
  TableServices& host = ActiveHost();
  if (!host.allocator.Free(block)) host.reporter.Report("minihost: free of a block that is not live");
}

}  // namespace

const HostCoreTable kCoreTable = {NoThrow<Alloc>, NoThrow<Free>};

}  // namespace minihost
