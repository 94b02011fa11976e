/*
 * Builds the host. The root handed to modules takes the configured tables where given and the
 * host's own tables otherwise, the services are built in member order, and the optional libraries
 * are registered. Destruction ends every module first. CreateMaterial makes a material of a
 * registered plug-in id and reports when the id is unknown or creation fails.
 */
#include "host.h"

#include "tables/tables.h"

namespace minihost {
namespace {

template <typename Table>
const Table* OwnOr(const Table* replacement, const Table& own) {
  return replacement != nullptr ? replacement : &own;
}

}  // namespace

// Members are initialised in declaration order, not the order written here: root_ reads config_
// after the move, which works because config_ is declared first.
Host::Host(HostConfig config)
    : config_(std::move(config)),
      root_{config_.interfaceVersion,
            OwnOr(config_.coreTable, kCoreTable),
            &kContainerTable,
            &kValueTable,
            OwnOr(config_.resourceTable, kResourceTable),
            &kRegistryTable,
            OwnOr(config_.renderTable, kRenderTable),
            OwnOr(config_.documentTable, kDocumentTable)},
      reporter_(config_.echoReports, config_.reportCopy),
      materials_(reporter_),
      tables_(allocator_, reporter_, registry_, resources_, materials_, config_.hostNames),
      activeScope_(tables_),
      modules_(ModuleServices{&root_, allocator_, reporter_, registry_, resources_, materials_}) {
  if (config_.descriptionLibrary) registry_.SetLibrary(HOST_LIBRARY_DESCRIPTION, &kDescriptionLibrary);
  if (config_.includeListLibrary) registry_.SetLibrary(HOST_LIBRARY_INCLUDE_LIST, &kIncludeListLibrary);
}

// Modules end here, in the destructor body, while the registry, resources and materials they used
// are still alive.
Host::~Host() { modules_.EndAll(); }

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

}  // namespace minihost
