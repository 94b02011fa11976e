// The plug-in registry: the registered materials, the host's libraries by id, and the
// descriptions the description library accepted for plug-ins.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host_abi.h"
#include "formats/description.h"

namespace minihost {

struct MaterialRegistration {
  int32_t id;
  std::string name;  // display name
  int32_t flags;
  HostMaterialHooks hooks;
  void* context;
  std::string descriptionName;
  int32_t level;
  int owner;  // the registering module
};

class Registry {
 public:
  // False when a material of that id is registered already.
  bool AddMaterial(MaterialRegistration registration);
  const MaterialRegistration* FindMaterial(int32_t id) const;
  std::vector<const MaterialRegistration*> Materials() const;  // by id

  void SetLibrary(int32_t id, const void* table);
  const void* FindLibrary(int32_t id) const;  // null when absent

  // A plug-in's description, as the description library accepted it; a later one replaces it.
  void SetDescription(int32_t pluginId, std::shared_ptr<const Description> description, int owner);
  const Description* FindDescription(int32_t pluginId) const;

  // Forgets every material and description of a module.
  void RemoveOwner(int owner);

 private:
  struct DescriptionEntry {
    std::shared_ptr<const Description> description;
    int owner;
  };
  std::map<int32_t, MaterialRegistration> materials_;
  std::map<int32_t, const void*> libraries_;
  std::map<int32_t, DescriptionEntry> descriptions_;
};

}  // namespace minihost
