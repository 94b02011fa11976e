// The stand-in host: its settings, its allocator, diagnostics, registry, loaded resources,
// material nodes and modules, and the table root it hands to each module. One host is alive
// at a time; the function tables reach it through Host::Active().
#ifndef MINIHOST_PLUGINS_HOST_H
#define MINIHOST_PLUGINS_HOST_H

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/allocator.h"
#include "core/report.h"
#include "host_abi.h"
#include "plugins/loader.h"
#include "plugins/material.h"
#include "plugins/registry.h"
#include "resources/resource_store.h"

namespace minihost {

struct HostConfig {
  int32_t interfaceVersion = HOST_API_VERSION;  // handed to modules in the root
  bool descriptionLibrary = true;               // offer library 1000467
  bool includeListLibrary = true;               // offer library 1009290
  std::map<int32_t, std::string> hostNames;     // the host's names for numbers (none: "")
  bool echoReports = true;                      // write reports to standard error as well
  const HostRenderTable* renderTable = nullptr;  // render table in the root; null: the renderer's
  const HostCoreTable* coreTable = nullptr;      // allocator table in the root; null: the host's
  std::vector<std::string>* reportCopy = nullptr;  // also receives every report line
  // Tests: the nth request of the allocator answers null (0: none), and where the number of
  // requests made goes when the host ends (null: nowhere).
  int64_t failAllocatorRequest = 0;
  int64_t* allocatorRequests = nullptr;
};

// How often modules asked for what tests want to see asked once, or not at all.
struct HostCounters {
  int resourceLoads = 0;
  int hostNameQueries = 0;
};

// A document render as a module asked for it: a copy of the settings container, the render
// flags (RENDERFLAGS_*) and the host thread; and why the render failed, if it did.
struct DocumentRenderCall {
  HostContainer settings;
  uint32_t flags = 0;
  HostThread* thread = nullptr;
  std::string error;
};

class Host {
 public:
  explicit Host(HostConfig config = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Active();

  const HostConfig& Config() const { return config_; }
  const HostApiRoot* Root() const { return &root_; }
  minihost::Allocator& Allocator() { return allocator_; }
  minihost::Reporter& Reporter() { return reporter_; }
  minihost::Registry& Registry() { return registry_; }
  ResourceStore& Resources() { return resources_; }
  MaterialNodes& Materials() { return materials_; }
  ModuleLoader& Modules() { return modules_; }
  HostCounters& Counters() { return counters_; }

  // A new material of a registered kind, or null (reported).
  HostMaterial* CreateMaterial(int32_t pluginId);

  // The document being edited (what modules get as the active document); null: none.
  HostDocument* ActiveDocument() const { return activeDocument_; }
  void SetActiveDocument(HostDocument* document) { activeDocument_ = document; }

  // Materials made by cloning, held until a document takes them (TakeClone), else until the
  // host ends.
  HostMaterial* KeepClone(std::unique_ptr<HostMaterial> clone);
  std::unique_ptr<HostMaterial> TakeClone(HostMaterial* clone);

  // A module broke the rule of a host operation, such as a null handle where an object is
  // required: reported as "minihost: contract fault: <fault>" and counted; a command that
  // saw one exits non-zero, and the tests through the module fail on one.
  void ReportContractFault(const std::string& fault);
  int ContractFaults() const { return contractFaults_.load(); }

  // What the last document render a module asked for was given.
  DocumentRenderCall& LastDocumentRender() { return lastDocumentRender_; }

 private:
  HostConfig config_;
  HostApiRoot root_;
  HostCounters counters_;
  minihost::Allocator allocator_;
  minihost::Reporter reporter_;
  minihost::Registry registry_;
  ResourceStore resources_;
  MaterialNodes materials_;
  std::vector<std::unique_ptr<HostMaterial>> clones_;  // before materials_ goes away
  HostDocument* activeDocument_ = nullptr;
  std::atomic<int> contractFaults_{0};
  DocumentRenderCall lastDocumentRender_;
  ModuleLoader modules_;  // last: modules end before what they used goes away
};

}  // namespace minihost

#endif
