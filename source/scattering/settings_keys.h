// Keys of the atmosphere settings container: the material writes the defaults and the derived
// values, BuildModel reads the rest. Layer keys are offsets from a layer's base:
// ATMOSPHERE_LAYER_A for the first layer, ATMOSPHERE_LAYER_B for the second. The description
// (res/description/) declares the same keys, a layer's as ATMOSPHERE_LAYER_A_SCALE_HEIGHT and
// so on.
#pragma once

#include <cstdint>

namespace scattering {

// A namespace of their own, so that the material and the tests can take in the keys alone.
inline namespace settings_keys {

constexpr int32_t ATMOSPHERE_RADIUS = 1000;        // float, scene units
constexpr int32_t ATMOSPHERE_RADIUS_KM = 1001;     // float, km
constexpr int32_t ATMOSPHERE_KM_PER_UNIT = 1002;   // float, km per scene unit; derived
constexpr int32_t ATMOSPHERE_UNITS_PER_KM = 1003;  // float, scene units per km; derived
constexpr int32_t ATMOSPHERE_CENTER = 1004;        // vector, the object's coordinates
constexpr int32_t ATMOSPHERE_DENSITY = 1005;       // float, factor on every layer
constexpr int32_t ATMOSPHERE_INTENSITY = 1006;     // float, factor on the colour
constexpr int32_t ATMOSPHERE_PARAM_1007 = 1007;    // 32-bit integer, stored only
constexpr int32_t ATMOSPHERE_STEPS = 1008;         // 32-bit integer, integration samples
constexpr int32_t ATMOSPHERE_LIGHTS = 1010;        // include list of the lights
constexpr int32_t ATMOSPHERE_FLAG_1013 = 1013;     // bool, stored only

constexpr int32_t ATMOSPHERE_LAYER_A = 2000;
constexpr int32_t ATMOSPHERE_LAYER_B = 3000;

constexpr int32_t LAYER_FLAG = 1;                // bool, stored only
constexpr int32_t LAYER_SCALE_HEIGHT = 2;        // float, km
constexpr int32_t LAYER_SCALE_HEIGHT_UNITS = 3;  // float, scene units; derived
constexpr int32_t LAYER_DENSITY = 4;             // float, factor; 0 or less drops the layer
constexpr int32_t LAYER_SCATTERING = 5;          // vector, per 1000 km
constexpr int32_t LAYER_PHASE = 6;               // 32-bit integer: 0 Rayleigh, else Cornette-Shanks
constexpr int32_t LAYER_ABSORPTION = 7;          // vector, per 1000 km

}  // namespace settings_keys
}  // namespace scattering
