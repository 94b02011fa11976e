// HostRegistryTable: the host's libraries and the registration of material kinds.
#include "tables/table_guard.h"
#include "tables/tables.h"
#include "tables/host_access.h"
#include "modules/module_scope.h"

namespace minihost {
namespace {

const void* FindLibrary(int32_t libraryId) { return ActiveHost().registry.FindLibrary(libraryId); }

// Every hook is called by some part of the host, so a kind must supply all of them.
bool HasEveryHook(const HostMaterialHooks& h) {
  return h.Create && h.Destroy && h.Attach && h.WriteDefaults && h.Message &&
         h.IsParameterEnabled && h.RenderInfo && h.BeginRender && h.EndRender && h.ShadeSurface &&
         h.ShadeTransparency && h.ShadeVolume;
}

bool RegisterMaterial(int32_t pluginId, const char* name, int32_t flags,
                      const HostMaterialHooks* hooks, void* context, const char* descriptionName,
                      int32_t level) {
  TableServices& host = ActiveHost();
  const std::string who = "minihost: material " + std::to_string(pluginId) + ": ";
  if (name == nullptr || descriptionName == nullptr || hooks == nullptr || !HasEveryHook(*hooks)) {
    host.reporter.Report(who + "registration without a name, a description name or every hook");
    return false;
  }
  if (!host.registry.AddMaterial(MaterialRegistration{pluginId, name, flags, *hooks, context,
                                                        descriptionName, level,
                                                        ModuleScope::Current()})) {
    host.reporter.Report(who + "this id is registered already");
    return false;
  }
  return true;
}

}  // namespace

const HostRegistryTable kRegistryTable = {NoThrow<FindLibrary>, NoThrow<RegisterMaterial>};

}  // namespace minihost
