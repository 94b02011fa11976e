// AtmosphereModel: the render-time form of one material's atmosphere settings, built once per
// render start by BuildModel and copied per render thread.
#pragma once

#include <cstdint>

#include "value_types.h"

namespace scattering {

// One exponential particle layer. Coefficients are per km, one value per colour channel.
struct ScatteringLayer {
  double scaleHeight;        // km
  double negInvScaleHeight;  // per km: -1 / scaleHeight
  int32_t phase;             // 0 Rayleigh, any other value Cornette-Shanks (Mie)
  Vector scattering;         // per km
  Vector absorption;         // per km
  double topKm;              // km above the planet radius: 5 * scaleHeight
};

// Plain record, copied by value; owns nothing (the light selection is borrowed).
struct AtmosphereModel {
  double radiusUnits;          // planet radius, scene units
  double radiusKm;             // planet radius, km
  double kmPerUnit;            // radiusKm / radiusUnits
  double unitsPerKm;           // radiusUnits / radiusKm
  Vector centerWorld;          // planet centre, world space; rewritten for every sample
  Vector centerLocal;          // planet centre in the rendered object's coordinates
  ScatteringLayer layers[2];   // stored layers, packed from slot 0
  int32_t layerCount;          // 0 to 2
  double maxTopKm;             // greatest topKm of the stored layers, at least 0
  double intensity;            // factor on the in-scattered colour
  int32_t steps;               // integration samples along a view segment
  const LightHandle* lights;   // borrowed light selection; null when empty
  int64_t lightCount;          // 0: every light of the render
};

// The typed reads of the atmosphere settings; each answers the fallback for a missing id.
class SettingsAccess {
 public:
  virtual ~SettingsAccess() = default;
  virtual double ReadFloat(int32_t id, double fallback) const = 0;
  virtual int32_t ReadInt32(int32_t id, int32_t fallback) const = 0;
  virtual Vector ReadVector(int32_t id, Vector fallback) const = 0;
};

// Builds the model from the settings and the light selection (first handle and count; null
// and 0 when empty). Cannot fail, allocates nothing, keeps no reference to the settings.
AtmosphereModel BuildModel(const SettingsAccess& settings, const LightHandle* lights,
                           int64_t lightCount);

}  // namespace scattering
