// HostResourceTable: a module's res/ folder, its strings, and the host's names for numbers.
#include "tables/table_guard.h"
#include "tables/tables.h"
#include "tables/host_access.h"
#include "modules/module_scope.h"

namespace minihost {
namespace {

// On a loader failure, its located error is reported and null answered; otherwise the host's store
// keeps the resources, tagged with ModuleScope::Current(), and answers the pointer it keeps.
HostResources* Load(const char* modulePath) {
  TableServices& host = ActiveHost();
  if (modulePath == nullptr) return nullptr;
  LocatedError error;
  std::unique_ptr<HostResources> resources = LoadResources(modulePath, error);
  if (!resources) {
    host.reporter.Report(error.Line());
    return nullptr;
  }
  return host.resources.Keep(std::move(resources), ModuleScope::Current());
}

void Free(HostResources* res) {
  if (res == nullptr) return;
  TableServices& host = ActiveHost();
  // A false Release, for a pointer the store does not hold, is reported rather than thrown.
  if (!host.resources.Release(res)) host.reporter.Report("minihost: free of resources that are not loaded");
}

const char* String(const HostResources* res, int32_t number) {
  // A null table and an unknown number both answer "", never null, and a found string's pointer
  // lives as long as its map entry.
  if (res == nullptr) return "";
  auto found = res->strings.find(number);
  return found == res->strings.end() ? "" : found->second.c_str();
}

const char* HostName(int32_t number) {
  TableServices& host = ActiveHost();
  auto found = host.hostNames.find(number);
  return found == host.hostNames.end() ? "" : found->second.c_str();
}

}  // namespace

const HostResourceTable kResourceTable = {NoThrow<Load>, NoThrow<Free>, NoThrow<String>,
                                          NoThrow<HostName>};

}  // namespace minihost
