// BuildModel: reads the atmosphere settings once per render start and stores every value as
// read. Coefficients are entered per 1000 km and stored per km. Nothing here is bounded or
// corrected; the per-sample code answers the values that have no meaning (a zero radius or
// scale height) itself.
#include "atmosphere_model.h"
#include "settings_keys.h"
#include "vector_ops.h"

namespace scattering {

namespace {

constexpr double kPerThousandKm = 0.001;  // per 1000 km -> per km
constexpr int32_t kLayerBases[2] = {ATMOSPHERE_LAYER_A, ATMOSPHERE_LAYER_B};

}  // namespace

AtmosphereModel BuildModel(const SettingsAccess& settings, const LightHandle* lights,
                           int64_t lightCount) {
  AtmosphereModel model{};
  model.lights = lights;
  model.lightCount = lightCount;

  model.radiusUnits = settings.ReadFloat(ATMOSPHERE_RADIUS, 100.0);
  model.radiusKm = settings.ReadFloat(ATMOSPHERE_RADIUS_KM, 6360.0);
  // Both ratios are quotients of the radii; unitsPerKm is not 1 / kmPerUnit.
  model.kmPerUnit = model.radiusKm / model.radiusUnits;
  model.unitsPerKm = model.radiusUnits / model.radiusKm;

  const double density = settings.ReadFloat(ATMOSPHERE_DENSITY, 1.0);
  const Vector center = settings.ReadVector(ATMOSPHERE_CENTER, {0.0, 0.0, 0.0});
  model.centerLocal = center;
  model.centerWorld = center;

  model.intensity = settings.ReadFloat(ATMOSPHERE_INTENSITY, 1.0);
  model.steps = settings.ReadInt32(ATMOSPHERE_STEPS, 10);

  model.layerCount = 0;
  for (const int32_t base : kLayerBases) {
    const double layerDensity = settings.ReadFloat(base + LAYER_DENSITY, 1.0);
    if (layerDensity <= 0.0) continue;  // dropped: nothing more of it is read

    const Vector absorption = settings.ReadVector(base + LAYER_ABSORPTION, {0.0, 0.0, 0.0});
    const Vector scattering = settings.ReadVector(base + LAYER_SCATTERING, {5.8, 13.5, 33.1});
    const int32_t phase = settings.ReadInt32(base + LAYER_PHASE, 0);
    const double scaleHeight = settings.ReadFloat(base + LAYER_SCALE_HEIGHT, 8.0);
    const double s = (layerDensity * density) * kPerThousandKm;

    ScatteringLayer& layer = model.layers[model.layerCount];
    layer.scaleHeight = scaleHeight;
    layer.negInvScaleHeight = -1.0 / scaleHeight;
    layer.phase = phase;
    layer.scattering = Scale(scattering, s);
    layer.absorption = Scale(absorption, s);
    layer.topKm = scaleHeight * 5.0;
    model.layerCount = model.layerCount + 1;
  }

  model.maxTopKm = 0.0;
  for (int32_t i = 0; i < model.layerCount; ++i) {
    if (model.layers[i].topKm > model.maxTopKm) model.maxTopKm = model.layers[i].topKm;
  }
  return model;
}

}  // namespace scattering
