// HostRegistryTable and the description library (1000467).
#include "core/table_guard.h"
#include "core/tables.h"
#include "plugins/desc_id.h"
#include "plugins/host.h"
#include "plugins/module_scope.h"

namespace minihost {
namespace {

// Whatever the active host's registry holds under the id, as an untyped pointer.
const void* FindLibrary(int32_t libraryId) { return Host::Active().Registry().FindLibrary(libraryId); }

// Every hook is called by some part of the host, so a kind must supply all of them.
bool HasEveryHook(const HostMaterialHooks& h) {
  return h.Create && h.Destroy && h.Attach && h.WriteDefaults && h.Message &&
         h.IsParameterEnabled && h.RenderInfo && h.BeginRender && h.EndRender && h.ShadeSurface &&
         h.ShadeTransparency && h.ShadeVolume;
}

// The checks run before the registry is touched, so a rejected call registers nothing. The owner
// stored is ModuleScope::Current(), the module whose code is calling, which is what
// MaterialNodes::DestroyAllOf matches when that module ends.
bool RegisterMaterial(int32_t pluginId, const char* name, int32_t flags,
                      const HostMaterialHooks* hooks, void* context, const char* descriptionName,
                      int32_t level) {
  Host& host = Host::Active();
  const std::string who = "minihost: material " + std::to_string(pluginId) + ": ";
  if (name == nullptr || descriptionName == nullptr || hooks == nullptr || !HasEveryHook(*hooks)) {
    host.Reporter().Report(who + "registration without a name, a description name or every hook");
    return false;
  }
  if (!host.Registry().AddMaterial(MaterialRegistration{pluginId, name, flags, *hooks, context,
                                                        descriptionName, level,
                                                        ModuleScope::Current()})) {
    // AddMaterial answering false is reported as a repeated id.
    host.Reporter().Report(who + "this id is registered already");
    return false;
  }
  return true;
}

// The description is looked up by name in res and stored under pluginId with the calling module as
// owner. A null name, null resources or an unknown name is reported and answers false.
bool RegisterDescription(int32_t pluginId, const char* descriptionName, const HostResources* res) {
  Host& host = Host::Active();
  if (descriptionName != nullptr && res != nullptr) {
    auto found = res->descriptions.find(descriptionName);
    if (found != res->descriptions.end()) {
      host.Registry().SetDescription(pluginId, found->second, ModuleScope::Current());
      return true;
    }
  }
  host.Reporter().Report("minihost: plug-in " + std::to_string(pluginId) + ": no description " +
                         (descriptionName ? descriptionName : "(none)") + " in its resources");
  return false;
}

int32_t FirstLevelId(const HostDescId* id) {
  // Null, or an id without levels, answers 0; otherwise the answer is the id of the first level.
  return id == nullptr || id->levels.empty() ? 0 : id->levels.front().id;
}

}  // namespace

// Entries are positional and must follow the member order of each table struct.
const HostRegistryTable kRegistryTable = {NoThrow<FindLibrary>, NoThrow<RegisterMaterial>};
const HostDescriptionLibrary kDescriptionLibrary = {NoThrow<RegisterDescription>,
                                                    NoThrow<FirstLevelId>};

}  // namespace minihost
