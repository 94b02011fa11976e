// The planet-atmosphere material's side of a render: render info, render start and end, and
// the per-sample hooks that hand each volume sample to the scattering model with the calling
// render thread's own model copy.
#include "atmosphere.h"
#include "light_selection.h"
#include "sample_adapter.h"
#include "scattering/sample_path.h"
#include "settings_adapter.h"

namespace atmosphere {
namespace {

using scattering::AtmosphereModel;

constexpr Vector kClear{1.0, 1.0, 1.0};

// Runs one sample with the calling thread's copy and puts the copy's world-space planet centre
// back as it was: a shadow ray of the sample may meet another object with this material, whose
// transparency the renderer then asks on the same thread, with the same copy, from inside this
// sample, and that nested sample must not leave its centre behind for the outer one.
// A thread without a copy (model null: an index outside the copies, or no render start that
// answered OK) sees no atmosphere: the colour stays as it is and all light passes.
template <typename Sample>
void SampleWithThreadCopy(AtmosphereModel* model, const SampleRenderer& renderer, VolumeData* vd,
                          Sample sample) {
  if (model == nullptr) {
    vd->trans = kClear;
    return;
  }
  const scattering::Vector keptCenter = model->centerWorld;
  VolumeSampleAccess access(renderer, vd);
  sample(*model, access);
  model->centerWorld = keptCenter;
}

}  // namespace

VOLUMEINFO ParticleVolume::RenderInfo(HostMaterial* /*node*/) {
  return VOLUMEINFO::TRANSPARENCY | VOLUMEINFO::VOLUMETRIC;
}

// In this order: settings, thread count, emptied arrays, light selection, one model, one copy
// per thread. An answer other than OK may leave a partial selection and fewer copies than
// threads; the next render start or render end empties them.
INITRENDERRESULT ParticleVolume::BeginRender(HostMaterial* node, const InitRenderRecord& irs) {
  const BaseContainer settings = GetMaterialSettings(node);
  if (!settings.IsValid()) return INITRENDERRESULT::UNKNOWNERROR;
  const int32_t threadCount = GetRenderThreadCount(irs.vd);
  lightSelection.Flush();
  models.Flush();
  if (!SelectLights(settings, irs, lightSelection)) return INITRENDERRESULT::OUTOFMEMORY;

  const AtmosphereModel model = scattering::BuildModel(
      ContainerSettingsAccess(settings), lightSelection.GetFirst(), lightSelection.GetCount());
  for (int32_t i = 0; i < threadCount; ++i) {
    if (!GrowModelArray() || !models.Append(model)) return INITRENDERRESULT::OUTOFMEMORY;
  }
  // A negative thread count appends nothing and is no count of copies.
  return models.GetCount() == threadCount ? INITRENDERRESULT::OK : INITRENDERRESULT::OUTOFMEMORY;
}

void ParticleVolume::EndRender(HostMaterial* /*node*/) {
  models.Flush();
  lightSelection.Flush();
}

void ParticleVolume::ShadeSurface(HostMaterial* /*node*/, VolumeData* vd) { vd->trans = kClear; }

void ParticleVolume::ShadeTransparency(HostMaterial* /*node*/, VolumeData* vd) {
  const SampleRenderer renderer(vd);  // the renderer's table, looked up once per sample
  SampleWithThreadCopy(ThreadModel(renderer.ThreadIndex()), renderer, vd,
                       [](AtmosphereModel& model, VolumeSampleAccess& access) {
                         scattering::SampleTransmittanceWith(model, access);
                       });
}

void ParticleVolume::ShadeVolume(HostMaterial* /*node*/, VolumeData* vd) {
  const SampleRenderer renderer(vd);  // the renderer's table, looked up once per sample
  SampleWithThreadCopy(ThreadModel(renderer.ThreadIndex()), renderer, vd,
                       [](AtmosphereModel& model, VolumeSampleAccess& access) {
                         scattering::SampleVolumetricWith(model, access);
                       });
}

// A full array grows to (capacity + 1) * 3 / 2 records rounded up to a multiple of 16, an
// array without storage to 16; a failed enlargement keeps storage, records and capacity.
bool ParticleVolume::GrowModelArray() {
  const int64_t capacity = models.GetCapacity();
  if (models.GetCount() < capacity) return true;
  const int64_t grown = core::BaseArray<AtmosphereModel>::GrownCapacity(capacity);
  return grown > capacity && models.EnsureCapacity(grown);
}

AtmosphereModel* ParticleVolume::ThreadModel(int32_t index) {
  if (index < 0 || index >= models.GetCount()) return nullptr;
  return &models[index];
}

}  // namespace atmosphere
