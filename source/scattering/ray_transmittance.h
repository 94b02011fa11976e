// The transmittance of one ray from a fixed start distance to any end distance, with every
// term that does not depend on the end prepared once: per layer the shell crossing, the start
// of the piece inside the shell, its distance from the centre and cosine, and the start terms
// of its optical depth. A volume sample asks it at every integration point and over its whole
// segment, always from its ray's origin.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "atmosphere_model.h"
#include "optical_depth.h"
#include "vector.h"
#include "vector_ops.h"

namespace scattering {

// One layer's shell sphere as the ray meets it.
struct ShellPiece {
  bool meets;         // the sphere is hit and does not lie wholly before tmin
  double tNear;       // ray distances of the sphere's crossings, scene units
  double tFar;
  double a0;          // where the piece inside the sphere starts: max(tNear, tmin)
  DepthStart start;   // optical-depth terms of that start
  Vector extinction;  // scattering + absorption, per km
};

struct RayTransmittance {
  const AtmosphereModel* model;
  double tmin;
  ShellPiece pieces[2];
};

inline RayTransmittance PrepareTransmittance(const AtmosphereModel& model, const Vector& origin,
                                             const Vector& dir, double tmin) {
  assert(model.layerCount <= 2);
  RayTransmittance ray;  // only what a piece that meets its sphere reads is set
  ray.model = &model;
  ray.tmin = tmin;
  const Vector d = Subtract(origin, model.centerWorld);
  const double b = Dot(dir, d);
  const double dd = Dot(d, d);
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ScatteringLayer& layer = model.layers[i];
    ShellPiece& piece = ray.pieces[i];
    piece.meets = false;
    // Shell sphere of the layer, scene units; dir is of unit length.
    const double R = model.radiusUnits + model.unitsPerKm * layer.topKm;
    const double Q = (b * b - dd) + R * R;
    if (Q < 0.0) continue;
    const double q = std::sqrt(Q);
    piece.tFar = q - b;
    piece.tNear = -q - b;
    if (tmin >= piece.tFar) continue;
    piece.meets = true;

    // The piece starts at the near crossing or at tmin; the planet's body is not tested.
    piece.a0 = std::max(piece.tNear, tmin);
    const Vector p = Subtract(Add(origin, Scale(dir, piece.a0)), model.centerWorld);
    const double length = Length(p);
    const double mu = length == 0.0 ? 0.0 : Dot({p.x / length, p.y / length, p.z / length}, dir);
    piece.start = StartOfDepth(model, layer.scaleHeight, model.kmPerUnit * length, mu);
    piece.extinction = Add(layer.scattering, layer.absorption);
  }
  return ray;
}

// Transmittance per channel from ray.tmin to tmax; (1, 1, 1) when tmin > tmax.
inline Vector TransmittanceTo(const RayTransmittance& ray, double tmax) {
  const AtmosphereModel& model = *ray.model;
  if (model.layerCount <= 0) return {1.0, 1.0, 1.0};
  if (ray.tmin > tmax) return {1.0, 1.0, 1.0};  // an empty interval attenuates nothing

  // Optical thickness per layer slot; a layer the segment does not meet leaves 0.
  Vector thickness[2] = {};
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ShellPiece& piece = ray.pieces[i];
    if (!piece.meets || piece.tNear >= tmax) continue;
    const double a1 = std::min(piece.tFar, tmax);
    const double od = DepthAlong(model, piece.start, (a1 - piece.a0) * model.kmPerUnit);
    thickness[i] = Scale(piece.extinction, od);
  }

  Vector sum{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < model.layerCount; ++i) sum = Add(sum, thickness[i]);
  return {std::exp(-sum.x), std::exp(-sum.y), std::exp(-sum.z)};
}

}  // namespace scattering
