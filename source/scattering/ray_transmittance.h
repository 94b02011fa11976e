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
#include "value_types.h"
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

// Where the ray meets the layer's shell sphere: false when it misses, else the ray distances
// of the two crossings, scene units. d = origin - centerWorld, b = dir . d, dd = d . d; dir is
// of unit length.
inline bool CrossesShell(const AtmosphereModel& model, const ScatteringLayer& layer, double b,
                         double dd, double& tNear, double& tFar) {
  const double R = model.radiusUnits + model.unitsPerKm * layer.topKm;
  const double Q = (b * b - dd) + R * R;
  if (Q < 0.0) return false;
  const double q = std::sqrt(Q);
  tFar = q - b;
  tNear = -q - b;
  return true;
}

// The point at ray distance a as seen from the planet's centre: its distance (scene units) and
// the cosine between it and the ray (0 at the centre itself).
inline void PointFromCentre(const AtmosphereModel& model, const Vector& origin, const Vector& dir,
                            double a, double& length, double& mu) {
  const Vector p = Subtract(Add(origin, Scale(dir, a)), model.centerWorld);
  length = Length(p);
  mu = length == 0.0 ? 0.0 : Dot({p.x / length, p.y / length, p.z / length}, dir);
}

// The optical-depth terms of the layer's piece that starts at the ray distance a.
DepthStart StartOfPiece(const AtmosphereModel& model, const ScatteringLayer& layer,
                        const Vector& origin, const Vector& dir, double a);

// The layer's shell sphere as the ray from tmin meets it; d = origin - centerWorld, b = dir . d,
// dd = d . d.
inline ShellPiece PieceInShell(const AtmosphereModel& model, const ScatteringLayer& layer,
                               const Vector& origin, const Vector& dir, double b, double dd,
                               double tmin) {
  ShellPiece piece;  // only what a piece that meets its sphere reads is set
  piece.meets = false;
  if (!CrossesShell(model, layer, b, dd, piece.tNear, piece.tFar)) return piece;
  if (tmin >= piece.tFar) return piece;
  piece.meets = true;

  // The piece starts at the near crossing or at tmin; the planet's body is not tested.
  piece.a0 = std::max(piece.tNear, tmin);
  piece.start = StartOfPiece(model, layer, origin, dir, piece.a0);
  piece.extinction = Add(layer.scattering, layer.absorption);
  return piece;
}

// The optical thickness per channel that the piece lays on the ray up to tmax; 0 when the
// piece does not meet the segment.
inline Vector PieceThickness(const AtmosphereModel& model, const ShellPiece& piece,
                             double tmax) {
  if (!piece.meets || piece.tNear >= tmax) return {0.0, 0.0, 0.0};
  const double a1 = std::min(piece.tFar, tmax);
  const double od = DepthAlong(model, piece.start, (a1 - piece.a0) * model.kmPerUnit);
  return Scale(piece.extinction, od);
}

inline RayTransmittance PrepareTransmittance(const AtmosphereModel& model, const Vector& origin,
                                             const Vector& dir, double tmin) {
  assert(model.layerCount <= 2);
  RayTransmittance ray;
  ray.model = &model;
  ray.tmin = tmin;
  const Vector d = Subtract(origin, model.centerWorld);
  const double b = Dot(dir, d);
  const double dd = Dot(d, d);
  for (int32_t i = 0; i < model.layerCount; ++i) {
    ray.pieces[i] = PieceInShell(model, model.layers[i], origin, dir, b, dd, tmin);
  }
  return ray;
}

// Transmittance per channel from ray.tmin to tmax; (1, 1, 1) when tmin > tmax. The layers'
// thicknesses are added in layer order, starting from 0.
inline Vector TransmittanceTo(const RayTransmittance& ray, double tmax) {
  const AtmosphereModel& model = *ray.model;
  if (model.layerCount <= 0) return {1.0, 1.0, 1.0};
  if (ray.tmin > tmax) return {1.0, 1.0, 1.0};  // an empty interval attenuates nothing
  Vector sum{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < model.layerCount; ++i) {
    sum = Add(sum, PieceThickness(model, ray.pieces[i], tmax));
  }
  return {std::exp(-sum.x), std::exp(-sum.y), std::exp(-sum.z)};
}

}  // namespace scattering
