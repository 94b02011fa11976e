// Conversions between the host's vector and matrix records and the scattering model's own
// (same three 64-bit floats, same meaning).
#pragma once

#include "cinema/vector.h"
#include "scattering/value_types.h"

namespace atmosphere {

inline scattering::Vector ToModel(const ::Vector& v) { return {v.x, v.y, v.z}; }

inline ::Vector ToHost(const scattering::Vector& v) { return {v.x, v.y, v.z}; }

// The host's off, v1, v2, v3 are the model's offset, axisX, axisY, axisZ.
inline scattering::Matrix ToModel(const ::Matrix& m) {
  return {ToModel(m.off), ToModel(m.v1), ToModel(m.v2), ToModel(m.v3)};
}

}  // namespace atmosphere
