// HostResourceTable: a module's res/ folder, its strings, and the host's names for numbers.
#include "core/table_guard.h"
#include "core/tables.h"
#include "plugins/host.h"
#include "plugins/module_scope.h"

namespace minihost {
namespace {

// The load is counted before the null check, so a null path counts too. Resources that load are
// kept in the host's store under the calling module; a failure reports the loader's error line.
HostResources* Load(const char* modulePath) {
  Host& host = Host::Active();
  ++host.Counters().resourceLoads;
  if (modulePath == nullptr) return nullptr;
  ResourceError error;
  std::unique_ptr<HostResources> resources = LoadResources(modulePath, error);
  if (!resources) {
    host.Reporter().Report(error.Line());
    return nullptr;
  }
  return host.Resources().Keep(std::move(resources), ModuleScope::Current());
}

void Free(HostResources* res) {
  if (res == nullptr) return;
  Host& host = Host::Active();
  // A pointer the store does not hold is reported, not freed.
  if (!host.Resources().Release(res)) host.Reporter().Report("minihost: free of resources that are not loaded");
}

const char* String(const HostResources* res, int32_t number) {
  // Null resources or an unknown number answer an empty string, never null.
  if (res == nullptr) return "";
  auto found = res->strings.find(number);
  return found == res->strings.end() ? "" : found->second.c_str();
}

const char* HostName(int32_t number) {
  Host& host = Host::Active();
  // Counted on every call, whether the number is found or not.
  ++host.Counters().hostNameQueries;
  auto found = host.Config().hostNames.find(number);
  return found == host.Config().hostNames.end() ? "" : found->second.c_str();
}

}  // namespace

const HostResourceTable kResourceTable = {NoThrow<Load>, NoThrow<Free>, NoThrow<String>,
                                          NoThrow<HostName>};

}  // namespace minihost
