// Keys of the atmosphere settings that BuildModel reads. Layer keys are offsets from a layer's
// base: ATMOSPHERE_LAYER_A for the first layer, ATMOSPHERE_LAYER_B for the second.
#pragma once

#include <cstdint>

namespace scattering {

constexpr int32_t ATMOSPHERE_RADIUS = 1000;     // float, scene units
constexpr int32_t ATMOSPHERE_RADIUS_KM = 1001;  // float, km
constexpr int32_t ATMOSPHERE_CENTER = 1004;     // vector, the object's coordinates
constexpr int32_t ATMOSPHERE_DENSITY = 1005;    // float, factor on every layer
constexpr int32_t ATMOSPHERE_INTENSITY = 1006;  // float, factor on the colour
constexpr int32_t ATMOSPHERE_STEPS = 1008;      // 32-bit integer, integration samples

constexpr int32_t ATMOSPHERE_LAYER_A = 2000;
constexpr int32_t ATMOSPHERE_LAYER_B = 3000;

constexpr int32_t LAYER_SCALE_HEIGHT = 2;  // float, km
constexpr int32_t LAYER_DENSITY = 4;       // float, factor; 0 or less drops the layer
constexpr int32_t LAYER_SCATTERING = 5;    // vector, per 1000 km
constexpr int32_t LAYER_PHASE = 6;         // 32-bit integer: 0 Rayleigh, else Cornette-Shanks
constexpr int32_t LAYER_ABSORPTION = 7;    // vector, per 1000 km

}  // namespace scattering
