// Materials as the renderer sees them: the host's diffuse material and plug-in materials. A
// plug-in material answers the renderer through its RenderMaterial hooks: a node of a
// registered kind (the material nodes give it hooks into its module) or, in the renderer's
// own tests, an in-process implementation. Every material keeps its settings container.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/container.h"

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
  HostContainer settings;                   // the material's settings container
  std::unique_ptr<minihost::RenderMaterial> hooks;  // plug-in: what the renderer calls
};
