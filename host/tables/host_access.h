// The live host as its function tables see it: the services they answer modules from. The
// host root makes one and keeps it active while it lives (one host at a time); nothing but
// the tables reaches it, through ActiveHost().
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "base/allocator.h"
#include "base/report.h"
#include "model/document.h"
#include "modules/material_nodes.h"
#include "modules/registry.h"
#include "modules/resource_store.h"

namespace minihost {

class TableServices {
 public:
  TableServices(Allocator& allocator, Reporter& reporter, Registry& registry,
                ResourceStore& resources, MaterialNodes& materials,
                const std::map<int32_t, std::string>& hostNames)
      : allocator(allocator), reporter(reporter), registry(registry), resources(resources),
        materials(materials), hostNames(hostNames) {}
  TableServices(const TableServices&) = delete;
  TableServices& operator=(const TableServices&) = delete;

  Allocator& allocator;
  Reporter& reporter;
  Registry& registry;
  ResourceStore& resources;
  MaterialNodes& materials;
  const std::map<int32_t, std::string>& hostNames;  // the host's names for numbers (none: "")

  // The document being edited (what modules get as the active document); null: none.
  HostDocument* activeDocument = nullptr;
  // Why the last document render a module asked for failed ("" when it did not).
  std::string lastRenderError;

  // A module broke the rule of a host operation, such as a null handle where an object is
  // required: reported as "minihost: contract fault: <fault>" and counted; a command that
  // saw one exits non-zero, and the tests through the module fail on one.
  void ReportContractFault(const std::string& fault);
  int ContractFaults() const { return contractFaults_.load(); }

 private:
  std::atomic<int> contractFaults_{0};
};

// Makes services the live host's for the scope's lifetime; there is at most one at a time.
class ActiveHostScope {
 public:
  explicit ActiveHostScope(TableServices& services);
  ~ActiveHostScope();
  ActiveHostScope(const ActiveHostScope&) = delete;
  ActiveHostScope& operator=(const ActiveHostScope&) = delete;
};

// The live host's services; a table called with no live host is a fault of the host.
TableServices& ActiveHost();

}  // namespace minihost
