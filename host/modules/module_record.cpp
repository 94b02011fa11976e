/*
 * Checks a module's record before its dependencies are resolved: it needs a non-empty identifier
 * and a dependency count within 0 and HOST_MODULE_MAX_DEPENDENCIES, and each named dependency must
 * be one of the fixed framework names the host has. The first failure found is answered; "" means
 * all passed.
 */
#include "modules/module_record.h"

#include <cstring>

namespace minihost {
namespace {

const char* const kFrameworks[] = {"net.maxon.cinema.framework", "net.maxon.misc.framework",
                                   "net.maxon.image.framework", "net.maxon.core.framework"};

bool IsKnownFramework(const char* name) {
  for (const char* framework : kFrameworks)
    if (std::strcmp(name, framework) == 0) return true;
  return false;
}

}  // namespace

std::string CheckModuleRecord(const HostModuleRecord& record) {
  if (record.identifier == nullptr || record.identifier[0] == '\0')
    return "the module record has no identifier";
  // The count is checked before dependencies is indexed, so a negative or oversized count never
  // reads past the array.
  if (record.dependencyCount < 0 || record.dependencyCount > HOST_MODULE_MAX_DEPENDENCIES)
    return "the module record holds " + std::to_string(record.dependencyCount) + " dependencies";
  for (int32_t i = 0; i < record.dependencyCount; ++i) {
    const char* dependency = record.dependencies[i];
    // A null entry is rejected before strcmp sees it.
    if (dependency == nullptr) return "dependency " + std::to_string(i) + " has no name";
    if (!IsKnownFramework(dependency)) return "unknown dependency " + std::string(dependency);
  }
  return "";
}

}  // namespace minihost
