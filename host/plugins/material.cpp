#include "plugins/material.h"

#include <algorithm>
#include <string>

#include "plugins/module_scope.h"

namespace minihost {

MaterialNodes::~MaterialNodes() {
  while (!live_.empty()) Destroy(live_.back().get());
}

HostMaterial* MaterialNodes::Create(const MaterialRegistration& kind) {
  ModuleScope scope(kind.owner);
  void* data = kind.hooks.Create(kind.context);
  if (data == nullptr) {
    reporter_.Report("minihost: material " + std::to_string(kind.id) + ": creation failed");
    return nullptr;
  }
  live_.push_back(std::make_unique<HostMaterial>(HostMaterial{&kind, data, {}}));
  HostMaterial* material = live_.back().get();
  kind.hooks.Attach(data, material);
  if (!kind.hooks.WriteDefaults(data, material))
    reporter_.Report("minihost: material " + std::to_string(kind.id) + ": defaults not written");
  return material;
}

void MaterialNodes::Destroy(HostMaterial* material) {
  auto found = std::find_if(live_.begin(), live_.end(),
                            [&](const auto& held) { return held.get() == material; });
  if (found == live_.end()) return;
  {
    ModuleScope scope(material->kind->owner);
    material->kind->hooks.Destroy(material->data);
  }
  live_.erase(found);
}

void MaterialNodes::DestroyAllOf(int owner) {
  for (size_t i = live_.size(); i-- > 0;)
    if (live_[i]->kind->owner == owner) Destroy(live_[i].get());
}

bool MaterialNodes::IsParameterEnabled(HostMaterial& material, const HostDescId& id) const {
  ModuleScope scope(material.kind->owner);
  const HostContainer itemDescription;
  return material.kind->hooks.IsParameterEnabled(material.data, &material, &id, &itemDescription,
                                                 0, nullptr);
}

HostContainer* MaterialSettings(HostMaterial* node) { return node ? &node->settings : nullptr; }

}  // namespace minihost
