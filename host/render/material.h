// Materials of a document: the host's diffuse material, and plug-in materials driven through
// the RenderMaterial hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host_abi.h"
#include "render/include_list.h"

namespace minihost {

// The render hooks of a plug-in material, one to one with the render hooks of
// HostMaterialHooks, so that an adapter can forward each of them to a loaded module. The
// renderer calls them with the document's material node. Shade* hooks run concurrently on the
// render threads and may call the render table's Illuminate, which may call hooks again.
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

// A typed setting value of a plug-in material; the alternatives in the order of SettingType.
enum class SettingType { kFloat, kInt32, kBool, kVector, kString, kIncludeList };
using SettingValue = std::variant<double, int32_t, bool, HostVector, std::string, HostIncludeList>;

struct Setting {
  int32_t id = 0;
  SettingValue value;
  SettingType Type() const { return static_cast<SettingType>(value.index()); }
};

enum class MaterialKind { kDiffuse, kPlugin };

}  // namespace minihost

struct HostMaterial {
  std::string name;
  minihost::MaterialKind kind = minihost::MaterialKind::kDiffuse;
  HostVector diffuseColor{0.8, 0.8, 0.8};  // diffuse: Lambert reflectance per channel

  int32_t pluginId = 0;                  // plug-in: registered material id
  std::vector<minihost::Setting> settings;  // plug-in: values to apply over its defaults
  std::unique_ptr<minihost::RenderMaterial> hooks;  // plug-in: made by the material factory
};
