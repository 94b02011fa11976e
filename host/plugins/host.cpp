/*
 * Ties the host together and exposes it through a single active pointer, so table functions called
 * by modules can reach it with Host::Active. The constructor fills the API root, using built-in
 * tables where the config gives none, registers the optional libraries, sets allocator fault
 * injection, and only then becomes active. The destructor ends all modules before it clears the
 * pointer. Clones are held in clones_ until TakeClone hands them out.
 */
#include "plugins/host.h"

#include <cassert>

#include "core/tables.h"
#include "render/include_list.h"
#include "render/render_table.h"

namespace minihost {
namespace {
Host* active = nullptr;
}

// The core and render tables fall back to the built-in ones when the config leaves them null.
Host::Host(HostConfig config)
    : config_(std::move(config)),
      root_{config_.interfaceVersion,
            config_.coreTable != nullptr ? config_.coreTable : &kCoreTable,
            &kContainerTable,
            &kValueTable,
            &kResourceTable,
            &kRegistryTable,
            config_.renderTable != nullptr ? config_.renderTable : RenderTable(),
            &kDocumentTable},
      reporter_(config_.echoReports, config_.reportCopy),
      materials_(reporter_),
      modules_(*this) {
  // The assert checks only in debug builds; in other builds a second host would replace the active
  // pointer.
  assert(active == nullptr && "one host at a time");
  if (config_.descriptionLibrary) registry_.SetLibrary(HOST_LIBRARY_DESCRIPTION, &kDescriptionLibrary);
  if (config_.includeListLibrary) registry_.SetLibrary(HOST_LIBRARY_INCLUDE_LIST, IncludeListLibrary());
  allocator_.FailNthRequest(config_.failAllocatorRequest);
  active = this;  // last: a constructor that throws leaves no host behind
}

Host::~Host() {
  // Modules end while this host is still active, so their end code can reach Host::Active, as the
  // core table's Free does.
  modules_.EndAll();
  if (config_.allocatorRequests != nullptr) *config_.allocatorRequests = allocator_.Requests();
  active = nullptr;
}

Host& Host::Active() {
  assert(active != nullptr);
  return *active;
}

// Both a missing registration and a refused Create are reported, and both answer null.
HostMaterial* Host::CreateMaterial(int32_t pluginId) {
  const MaterialRegistration* kind = registry_.FindMaterial(pluginId);
  if (kind == nullptr) {
    reporter_.Report("minihost: no material " + std::to_string(pluginId) + " is registered");
    return nullptr;
  }
  HostMaterial* material = materials_.Create(*kind);
  if (material == nullptr)
    reporter_.Report("minihost: material " + std::to_string(pluginId) + ": creation failed");
  return material;
}

void Host::ReportContractFault(const std::string& fault) {
  // The count grows with each fault, alongside its report.
  ++contractFaults_;
  reporter_.Report("minihost: contract fault: " + fault);
}

HostMaterial* Host::KeepClone(std::unique_ptr<HostMaterial> clone) {
  clones_.push_back(std::move(clone));
  return clones_.back().get();
}

// Answers null when the pointer is not among the kept clones.
std::unique_ptr<HostMaterial> Host::TakeClone(HostMaterial* clone) {
  for (auto held = clones_.begin(); held != clones_.end(); ++held) {
    if (held->get() != clone) continue;
    std::unique_ptr<HostMaterial> taken = std::move(*held);
    clones_.erase(held);
    return taken;
  }
  return nullptr;
}

}  // namespace minihost
