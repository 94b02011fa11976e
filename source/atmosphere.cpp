// Planet-atmosphere material: a sphere of planet radius around a centre, with two
// exponential particle layers (Rayleigh and Mie by default) that scatter the scene's light.
//
// Parameters (settings container of the material), as WriteDefaults writes them:
//
//   id    type      default              unit
//   1000  float     100.0                scene units     planet radius
//   1001  float     6360.0               km              planet radius
//   1002  float     derived              km per unit     1 / (1000 / 1001), shown disabled
//   1003  float     derived              units per km    1000 / 1001, shown disabled
//   1004  vector    (0, 0, 0)            scene units     planet centre, object coordinates
//   1005  float     1.0                  factor          density of all layers
//   1006  float     10.0                 factor          intensity
//   1007  int32     4                    -               stored only
//   1008  int32     8                    count           integration steps
//   1010  in/ex     not written          -               lights that illuminate the layers
//   1013  bool      true                 -               stored only
//   per layer, base 2000 (first) and 3000 (second):
//   +1    bool      true, true           -               stored only
//   +2    float     8.0, 1.2             km              scale height
//   +3    float     derived              scene units     +2 * (1000 / 1001), shown disabled
//   +4    float     1.0, 1.0             factor          layer density; 0 or less drops it
//   +5    vector    (5.8, 13.5, 33.1),   per 1000 km     scattering, red, green, blue
//                   (20, 20, 20)
//   +6    int32     0, 1                 -               phase: 0 Rayleigh, other Mie
//   +7    vector    not written,         per 1000 km     absorption, red, green, blue
//                   (2, 2, 2)
#include "atmosphere.h"

#include "cinema/base_container.h"
#include "cinema/register_material.h"
#include "cinema/resources.h"
#include "core/memory.h"

namespace atmosphere {
namespace {

// String resource holding the material's name.
constexpr int32_t IDS_NAME = 0;
// The host's name for this number goes in front of the material's name.
constexpr int32_t kDisplayNamePrefixNumber = 1003;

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

constexpr DefaultSetting Float(int32_t id, double value) {
  return {id, DefaultSetting::Type::kFloat, value, 0, false, {}};
}
constexpr DefaultSetting Int32(int32_t id, int32_t value) {
  return {id, DefaultSetting::Type::kInt32, 0.0, value, false, {}};
}
constexpr DefaultSetting Bool(int32_t id, bool value) {
  return {id, DefaultSetting::Type::kBool, 0.0, 0, value, {}};
}
constexpr DefaultSetting Vec(int32_t id, double x, double y, double z) {
  return {id, DefaultSetting::Type::kVector, 0.0, 0, false, {x, y, z}};
}

constexpr int32_t kLayerBases[] = {ATMOSPHERE_LAYER_A, ATMOSPHERE_LAYER_B};

constexpr int32_t LayerA(LayerSetting offset) { return ATMOSPHERE_LAYER_A + offset; }
constexpr int32_t LayerB(LayerSetting offset) { return ATMOSPHERE_LAYER_B + offset; }

// The defaults in the order they are written.
constexpr DefaultSetting kDefaults[] = {
    Float(ATMOSPHERE_RADIUS, 100.0),
    Float(ATMOSPHERE_RADIUS_KM, 6360.0),
    Vec(ATMOSPHERE_CENTER, 0.0, 0.0, 0.0),
    Float(ATMOSPHERE_DENSITY, 1.0),
    Float(ATMOSPHERE_INTENSITY, 10.0),
    Int32(ATMOSPHERE_PARAM_1007, 4),
    Int32(ATMOSPHERE_STEPS, 8),
    Bool(ATMOSPHERE_FLAG_1013, true),
    Bool(LayerA(LAYER_FLAG), true),
    Float(LayerA(LAYER_SCALE_HEIGHT), 8.0),
    Float(LayerA(LAYER_DENSITY), 1.0),
    Vec(LayerA(LAYER_SCATTERING), 5.8, 13.5, 33.1),
    Int32(LayerA(LAYER_PHASE), 0),
    Bool(LayerB(LAYER_FLAG), true),
    Float(LayerB(LAYER_SCALE_HEIGHT), 1.2),
    Float(LayerB(LAYER_DENSITY), 1.0),
    Vec(LayerB(LAYER_SCATTERING), 20.0, 20.0, 20.0),
    Int32(LayerB(LAYER_PHASE), 1),
    Vec(LayerB(LAYER_ABSORPTION), 2.0, 2.0, 2.0),
};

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
  core::String displayName = GetHostName(kDisplayNamePrefixNumber);
  if (displayName.Insert(displayName.GetLength(), name) != core::Error::kNone) return false;
  return RegisterMaterialPlugin(kPluginId, displayName, 0, ParticleVolume::CreateParticleVolume,
                                kDescriptionName, 0);
}

}  // namespace atmosphere
