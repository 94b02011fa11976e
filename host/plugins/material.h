// Materials: the host's diffuse material and plug-in materials. A plug-in material is a node
// of a registered kind (its node data, made by the kind's hooks) or, in the renderer's own
// tests, an in-process implementation of the render hooks; either way the renderer drives it
// through RenderMaterial. Every material keeps its settings container.
#ifndef MINIHOST_PLUGINS_MATERIAL_H
#define MINIHOST_PLUGINS_MATERIAL_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/report.h"
#include "plugins/desc_id.h"
#include "plugins/registry.h"

namespace minihost {

// The render hooks of a plug-in material, one to one with the render hooks of
// HostMaterialHooks. The renderer calls them with the material. Shade* hooks run concurrently
// on the render threads and may call the render table's Illuminate, which may call hooks again.
class RenderMaterial {
 public:
  virtual ~RenderMaterial() = default;
  virtual uint32_t RenderInfo(HostMaterial* node) = 0;  // VOLUMEINFO_* flags
  virtual int32_t BeginRender(HostMaterial* node, const HostInitRenderRecord* irs) = 0;
  virtual void EndRender(HostMaterial* node) = 0;
  virtual void ShadeSurface(HostMaterial* node, HostVolumeData* vd) = 0;
  virtual void ShadeTransparency(HostMaterial* node, HostVolumeData* vd) = 0;
  virtual void ShadeVolume(HostMaterial* node, HostVolumeData* vd) = 0;
};

}  // namespace minihost

struct HostMaterial {
  std::string name;                         // the name in its document ("" outside documents)
  bool isPlugin = false;                    // false: the host's diffuse material
  HostVector diffuseColor{0.8, 0.8, 0.8};   // diffuse: Lambert reflectance per channel

  int32_t pluginId = 0;                     // plug-in: the material's registered id
  const minihost::MaterialRegistration* kind = nullptr;  // a node of a registered kind, or null
  void* data = nullptr;                     // node: what the kind's Create answered
  HostContainer settings;                   // the material's settings container
  std::unique_ptr<minihost::RenderMaterial> hooks;  // plug-in: what the renderer calls
};

namespace minihost {

// The plug-in nodes alive in the host. Create makes a node the set owns; MakeNode turns a
// material owned elsewhere (by a document) into a node. Either way the node data is destroyed
// with the material, or earlier when its module ends (DestroyAllOf), after which the material
// has no kind, data or hooks.
class MaterialNodes {
 public:
  explicit MaterialNodes(Reporter& reporter) : reporter_(reporter) {}
  ~MaterialNodes();
  MaterialNodes(const MaterialNodes&) = delete;
  MaterialNodes& operator=(const MaterialNodes&) = delete;

  // A new material of the kind: Create, Attach, WriteDefaults. Null when Create answers none.
  HostMaterial* Create(const MaterialRegistration& kind);
  // Makes material a node of the kind the same way; false when Create answers none.
  bool MakeNode(HostMaterial& material, const MaterialRegistration& kind);
  // Destroys the node data of a material made by Create or MakeNode, and a material that
  // Create made.
  void Destroy(HostMaterial* material);
  // The node data of every material of the kinds a module registered.
  void DestroyAllOf(int owner);

  // The material's Message hook: a host message with its record (may be null).
  bool Message(HostMaterial& material, int32_t id, void* record);
  // The material's IsParameterEnabled hook for a description id.
  bool IsParameterEnabled(HostMaterial& material, const HostDescId& id) const;

 private:
  friend class NodeRenderHooks;
  // Destroys the node data (once) and leaves the material without kind and data.
  void DestroyData(HostMaterial& material);

  Reporter& reporter_;
  std::vector<HostMaterial*> nodes_;                 // every live node, owned or not
  std::vector<std::unique_ptr<HostMaterial>> owned_;  // the nodes Create made
};

// The document table's view of a material's settings.
HostContainer* MaterialSettings(HostMaterial* node);

}  // namespace minihost

#endif
