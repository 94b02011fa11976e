// The description library (1000467): a plug-in's description taken from its resources, and
// the first level of a description id.
#include "model/desc_id.h"
#include "modules/module_scope.h"
#include "tables/host_access.h"
#include "tables/table_guard.h"
#include "tables/tables.h"

namespace minihost {
namespace {

// Looks the name up in the resources' descriptions and registers that description under the
// calling module's scope. A null name, null resources or an unknown name is reported and answers
// false.
bool RegisterDescription(int32_t pluginId, const char* descriptionName, const HostResources* res) {
  TableServices& host = ActiveHost();
  if (descriptionName != nullptr && res != nullptr) {
    auto found = res->descriptions.find(descriptionName);
    if (found != res->descriptions.end()) {
      host.registry.SetDescription(pluginId, found->second, ModuleScope::Current());
      return true;
    }
  }
  // A null name is printed as "(none)".
  host.reporter.Report("minihost: plug-in " + std::to_string(pluginId) + ": no description " +
                         (descriptionName ? descriptionName : "(none)") + " in its resources");
  return false;
}

int32_t FirstLevelId(const HostDescId* id) {
  // A null id or one without levels answers 0.
  return id == nullptr || id->levels.empty() ? 0 : id->levels.front().id;
}

}  // namespace

const HostDescriptionLibrary kDescriptionLibrary = {NoThrow<RegisterDescription>,
                                                    NoThrow<FirstLevelId>};

}  // namespace minihost
