// The stand-in host: its settings, its allocator, diagnostics, registry, loaded resources,
// material nodes and modules, and the table root it hands to each module. One host is alive
// at a time; its function tables reach it through the services it makes active
// (tables/host_access.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/report.h"
#include "host_abi.h"
#include "modules/loader.h"
#include "modules/material_nodes.h"
#include "modules/registry.h"
#include "modules/resource_store.h"
#include "tables/host_access.h"

namespace minihost {

struct HostConfig {
  int32_t interfaceVersion = HOST_API_VERSION;  // handed to modules in the root
  bool descriptionLibrary = true;               // offer library 1000467
  bool includeListLibrary = true;               // offer library 1009290
  std::map<int32_t, std::string> hostNames;     // the host's names for numbers (none: "")
  bool echoReports = true;                      // write reports to standard error as well
  std::vector<std::string>* reportCopy = nullptr;  // also receives every report line
  // Tables in the root in place of the host's own (null: the host's), for tests that watch
  // or script what a module asks.
  const HostCoreTable* coreTable = nullptr;
  const HostResourceTable* resourceTable = nullptr;
  const HostRenderTable* renderTable = nullptr;
  const HostDocumentTable* documentTable = nullptr;
};

class Host {
 public:
  explicit Host(HostConfig config = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  const HostConfig& Config() const { return config_; }
  const HostApiRoot* Root() const { return &root_; }
  minihost::Allocator& Allocator() { return allocator_; }
  minihost::Reporter& Reporter() { return reporter_; }
  minihost::Registry& Registry() { return registry_; }
  ResourceStore& Resources() { return resources_; }
  MaterialNodes& Materials() { return materials_; }
  ModuleLoader& Modules() { return modules_; }

  // A new material of a registered kind, or null (reported).
  HostMaterial* CreateMaterial(int32_t pluginId);

  // The document being edited (what modules get as the active document); null: none.
  HostDocument* ActiveDocument() const { return tables_.activeDocument; }
  void SetActiveDocument(HostDocument* document) { tables_.activeDocument = document; }

  // Contract faults of modules (TableServices::ReportContractFault) so far.
  int ContractFaults() const { return tables_.ContractFaults(); }
  // Why the last document render a module asked for failed ("" when it did not).
  const std::string& LastRenderError() const { return tables_.lastRenderError; }

 private:
  HostConfig config_;
  HostApiRoot root_;
  minihost::Allocator allocator_;
  minihost::Reporter reporter_;
  minihost::Registry registry_;
  ResourceStore resources_;
  MaterialNodes materials_;
  TableServices tables_;
  ActiveHostScope activeScope_;  // the tables reach this host from here on
  ModuleLoader modules_;  // last: modules end before what they used goes away
};

}  // namespace minihost
