// Material nodes: a registered material kind's node data, held by the host together with the
// material's settings container.
#ifndef MINIHOST_PLUGINS_MATERIAL_H
#define MINIHOST_PLUGINS_MATERIAL_H

#include <memory>
#include <vector>

#include "core/container.h"
#include "core/report.h"
#include "plugins/desc_id.h"
#include "plugins/registry.h"

struct HostMaterial {
  const minihost::MaterialRegistration* kind;
  void* data;  // what the kind's Create answered
  HostContainer settings;
};

namespace minihost {

class MaterialNodes {
 public:
  explicit MaterialNodes(Reporter& reporter) : reporter_(reporter) {}
  ~MaterialNodes();

  // A new material of the kind: Create, Attach, WriteDefaults. Null (reported) when Create
  // answers none.
  HostMaterial* Create(const MaterialRegistration& kind);
  // Destroy, then the host's part.
  void Destroy(HostMaterial* material);
  // Every material of the kinds a module registered.
  void DestroyAllOf(int owner);

  // The material's IsParameterEnabled hook for a description id.
  bool IsParameterEnabled(HostMaterial& material, const HostDescId& id) const;

 private:
  Reporter& reporter_;
  std::vector<std::unique_ptr<HostMaterial>> live_;
};

// The document table's view of a material's settings.
HostContainer* MaterialSettings(HostMaterial* node);

}  // namespace minihost

#endif
