// The planet-atmosphere material: its settings ids, its node data ParticleVolume and its
// registration with the host.
#pragma once

#include <cstdint>

#include "cinema/material_data.h"
#include "core/base_array.h"
#include "scattering/atmosphere_model.h"
#include "scattering/settings_keys.h"

namespace atmosphere {

// Plug-in id of the material, and the name of its description resource.
constexpr int32_t kPluginId = 1024852;
constexpr char kDescriptionName[] = "Mplanetatmosphere";

// The ids of the material's settings container, shared with the scattering model. A layer
// setting's id is its layer's base id plus the setting's offset.
using namespace scattering::settings_keys;

// String resource holding the material's name.
constexpr int32_t IDS_NAME = 0;

// Registers the material under kPluginId, named by the host's name HOST_NAME_1003 followed by
// string resource 0. True when string 0 is empty (nothing registered), else whether the
// host registered it.
bool RegisterPlanetAtmosphere();

// The node data of one planet-atmosphere material.
class ParticleVolume final : public MaterialData {
 public:
  // A new node data in host memory, or null when no memory can be had.
  static MaterialData* CreateParticleVolume();

  ~ParticleVolume() override;

  // Writes the default settings and the derived values into the node's settings; false when
  // the node has no settings container.
  bool WriteDefaults(HostMaterial* node) override;

  // Recomputes the derived display values (the two unit ratios and each layer's scale height
  // in scene units) from the radii and scale heights in the node's settings.
  void UpdateDerivedParameters(HostMaterial* node);

  // HOST_MESSAGE_UPDATE_DERIVED_VALUES recomputes the derived values and answers true; the
  // preview messages (atmosphere_preview.cpp) fill the preview popup, take its choice,
  // prepare the preview scene and render the preview image; every other message goes to the
  // base.
  bool HandleMessage(HostMaterial* node, int32_t id, void* data) override;

  // The derived values are shown disabled; the rest as the base decides.
  bool IsParameterEnabled(HostMaterial* node, const DescID& id,
                          const HostContainer* itemDescription, int32_t flags,
                          const void* itemSet) override;

  // Render binding (atmosphere_render.cpp). The material asks for transparency and volume
  // segments; render start chooses the lights, builds the model and keeps one copy of it per
  // render thread; render end empties both arrays and keeps their storage.
  VOLUMEINFO RenderInfo(HostMaterial* node) override;
  INITRENDERRESULT BeginRender(HostMaterial* node, const InitRenderRecord& irs) override;
  void EndRender(HostMaterial* node) override;
  // The hit surface itself lets all light through; its colour is left alone.
  void ShadeSurface(HostMaterial* node, VolumeData* vd) override;
  // Transmittance of the sample's segment, with the calling thread's model copy.
  void ShadeTransparency(HostMaterial* node, VolumeData* vd) override;
  // In-scattered colour and transmittance of the sample's segment, likewise.
  void ShadeVolume(HostMaterial* node, VolumeData* vd) override;

 private:
  // Material preview (atmosphere_preview.cpp). True when id is a preview message, with its
  // answer in answer.
  bool HandlePreviewMessage(int32_t id, void* data, bool& answer);
  // The three scene labels, the current one marked, and the material's name.
  bool FillPreviewPopup(HostContainer* popup);
  bool TakePreviewChoice(const HostPreviewChoiceRecord& choice);
  // Merges the chosen scene into the preview document with a clone of the material.
  bool PreparePreviewScene(HostPreviewSceneRecord& scene);

  // Makes room in models for one more record; false when the memory cannot be had.
  bool GrowModelArray();
  // The model copy of the render thread of that index; null when models holds none there.
  scattering::AtmosphereModel* ThreadModel(int32_t threadIndex);

  core::BaseArray<scattering::AtmosphereModel> models;     // one copy per render thread
  core::BaseArray<scattering::LightHandle> lightSelection;  // borrowed by every model copy
  int32_t previewScene = 2;                                 // preview scene choice: 0, 1 or 2
};

}  // namespace atmosphere
