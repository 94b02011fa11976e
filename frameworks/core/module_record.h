// The exported module record: a module fills it by static (constant) initialisation with
//   extern "C" { MODULE_EXPORT HostModuleRecord g_privateBinary =
//                    core::MakeModuleRecord("its.identifier", {"a.framework", ...}); }
// The host reads identifier and dependencies after loading and sets `resolved`.
#pragma once

#include <cstddef>

#include "host_abi.h"

namespace core {

template <size_t kDependencyCount>
constexpr HostModuleRecord MakeModuleRecord(const char* identifier,
                                            const char* const (&dependencies)[kDependencyCount]) {
  static_assert(kDependencyCount <= HOST_MODULE_MAX_DEPENDENCIES, "too many dependencies");
  HostModuleRecord record{};
  record.identifier = identifier;
  record.dependencyCount = static_cast<int32_t>(kDependencyCount);
  for (size_t i = 0; i < kDependencyCount; ++i) record.dependencies[i] = dependencies[i];
  record.resolved = false;
  return record;
}

}  // namespace core
