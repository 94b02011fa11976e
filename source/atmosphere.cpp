// Planet-atmosphere material: a planet sphere (radius, centre) wrapped in two exponential
// particle layers, Rayleigh and Mie by default, that scatter the scene's light toward the eye.
// This file holds its node data (defaults, derived display values, enabling, messages) and
// its registration with the host; the render binding is in atmosphere_render.cpp.
#include "atmosphere.h"

#include "cinema/base_container.h"
#include "cinema/register_material.h"
#include "cinema/resources.h"
#include "core/memory.h"

namespace atmosphere {
namespace {

// One written default: an id with a value of one of the container's types.
struct DefaultSetting {
  enum class Type { kFloat, kInt32, kBool, kVector };
  int32_t id;
  Type type;
  double f;
  int32_t i;
  bool b;
  Vector v;
};
constexpr DefaultSetting Float(int32_t id, double f) {
  return {id, DefaultSetting::Type::kFloat, f, 0, false, {}};
}
constexpr DefaultSetting Int32(int32_t id, int32_t i) {
  return {id, DefaultSetting::Type::kInt32, 0.0, i, false, {}};
}
constexpr DefaultSetting Bool(int32_t id, bool b) {
  return {id, DefaultSetting::Type::kBool, 0.0, 0, b, {}};
}
constexpr DefaultSetting Vec(int32_t id, Vector v) {
  return {id, DefaultSetting::Type::kVector, 0.0, 0, false, v};
}
constexpr int32_t LayerA(int32_t offset) { return ATMOSPHERE_LAYER_A + offset; }
constexpr int32_t LayerB(int32_t offset) { return ATMOSPHERE_LAYER_B + offset; }

// The parameters as WriteDefaults writes them, in this order: id, type, default, unit.
// Not written: the km per scene unit, the scene units per km and each layer's scale height in
// scene units (all four derived by UpdateDerivedParameters and shown disabled); the light
// include list; the first layer's absorption.
constexpr DefaultSetting kDefaults[] = {
    Float(ATMOSPHERE_RADIUS, 100.0),                          // scene units
    Float(ATMOSPHERE_RADIUS_KM, 6360.0),                      // km
    Vec(ATMOSPHERE_CENTER, {0.0, 0.0, 0.0}),                  // scene units, object space
    Float(ATMOSPHERE_DENSITY, 1.0),                           // factor of all layers
    Float(ATMOSPHERE_INTENSITY, 10.0),                        // factor
    Int32(ATMOSPHERE_PARAM_1007, 4),                          // stored only
    Int32(ATMOSPHERE_STEPS, 8),                               // integration samples
    Bool(ATMOSPHERE_FLAG_1013, true),                         // stored only
    Bool(LayerA(LAYER_FLAG), true),                           // stored only
    Float(LayerA(LAYER_SCALE_HEIGHT), 8.0),                   // km
    Float(LayerA(LAYER_DENSITY), 1.0),                        // factor
    Vec(LayerA(LAYER_SCATTERING), {5.8, 13.5, 33.1}),         // per 1000 km, RGB
    Int32(LayerA(LAYER_PHASE), 0),                            // Rayleigh
    Bool(LayerB(LAYER_FLAG), true),                           // stored only
    Float(LayerB(LAYER_SCALE_HEIGHT), 1.2),                   // km
    Float(LayerB(LAYER_DENSITY), 1.0),                        // factor
    Vec(LayerB(LAYER_SCATTERING), {20.0, 20.0, 20.0}),        // per 1000 km, RGB
    Int32(LayerB(LAYER_PHASE), 1),                            // Mie
    Vec(LayerB(LAYER_ABSORPTION), {2.0, 2.0, 2.0}),           // per 1000 km, RGB
};

constexpr int32_t kLayerBases[] = {ATMOSPHERE_LAYER_A, ATMOSPHERE_LAYER_B};

void Write(BaseContainer& settings, const DefaultSetting& setting) {
  switch (setting.type) {
    case DefaultSetting::Type::kFloat:
      settings.SetFloat(setting.id, setting.f);
      break;
    case DefaultSetting::Type::kInt32:
      settings.SetInt32(setting.id, setting.i);
      break;
    case DefaultSetting::Type::kBool:
      settings.SetBool(setting.id, setting.b);
      break;
    case DefaultSetting::Type::kVector:
      settings.SetVector(setting.id, setting.v);
      break;
  }
}

}  // namespace

MaterialData* ParticleVolume::CreateParticleVolume() { return NewObj(ParticleVolume); }

ParticleVolume::~ParticleVolume() {
  lightSelection.Reset();
  models.Reset();
}

bool ParticleVolume::WriteDefaults(HostMaterial* node) {
  BaseContainer settings = GetMaterialSettings(node);
  if (!settings.IsValid()) return false;
  for (const DefaultSetting& setting : kDefaults) Write(settings, setting);
  UpdateDerivedParameters(node);
  return true;
}

// r = radius in scene units / radius in km. Plain IEEE division: a radius of 0 gives an
// infinite or undefined ratio, stored as it comes out.
void ParticleVolume::UpdateDerivedParameters(HostMaterial* node) {
  BaseContainer settings = GetMaterialSettings(node);
  if (!settings.IsValid()) return;
  const double radiusKm = settings.GetFloat(ATMOSPHERE_RADIUS_KM, 0.0);
  const double radiusUnits = settings.GetFloat(ATMOSPHERE_RADIUS, 0.0);
  const double unitsPerKm = radiusUnits / radiusKm;
  settings.SetFloat(ATMOSPHERE_UNITS_PER_KM, unitsPerKm);
  settings.SetFloat(ATMOSPHERE_KM_PER_UNIT, 1.0 / unitsPerKm);
  for (const int32_t base : kLayerBases) {
    const double scaleHeightKm = settings.GetFloat(base + LAYER_SCALE_HEIGHT, 0.0);
    settings.SetFloat(base + LAYER_SCALE_HEIGHT_UNITS, scaleHeightKm * unitsPerKm);
  }
}

bool ParticleVolume::HandleMessage(HostMaterial* node, int32_t id, void* data) {
  if (id == HOST_MESSAGE_UPDATE_DERIVED_VALUES) {
    UpdateDerivedParameters(node);
    return true;
  }
  bool answer = false;
  if (HandlePreviewMessage(id, data, answer)) return answer;
  return MaterialData::HandleMessage(node, id, data);
}

bool ParticleVolume::IsParameterEnabled(HostMaterial* node, const DescID& id,
                                        const HostContainer* itemDescription, int32_t flags,
                                        const void* itemSet) {
  const int32_t first = id.FirstLevelId();
  if (first == ATMOSPHERE_RADIUS_KM) return true;
  if (first == ATMOSPHERE_KM_PER_UNIT || first == ATMOSPHERE_UNITS_PER_KM) return false;
  if (first >= ATMOSPHERE_LAYER_A) {
    if (first % 1000 == LAYER_SCALE_HEIGHT) return true;
    if (first % 1000 == LAYER_SCALE_HEIGHT_UNITS) return false;
  }
  return MaterialData::IsParameterEnabled(node, id, itemDescription, flags, itemSet);
}

bool RegisterPlanetAtmosphere() {
  const core::String name = LoadResourceString(IDS_NAME);
  if (name.IsEmpty()) return true;
  core::String displayName = GetHostName(HOST_NAME_1003);
  if (displayName.Insert(displayName.GetLength(), name) != core::Error::kNone) return false;
  return RegisterMaterialPlugin(kPluginId, displayName, 0, ParticleVolume::CreateParticleVolume,
                                kDescriptionName, 0);
}

}  // namespace atmosphere
