// The transmittance of a ray segment asked once (a sample's transparency alone), with nothing
// kept for other ends. The terms of every layer's optical depth that need no exponential are
// formed first and the exponentials after them, so that few values live across the calls of
// exp. Each operation takes the same operands as in the kept form (ray_transmittance.h); only
// operations independent of each other are written in another order.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "atmosphere_model.h"
#include "optical_depth.h"
#include "ray_transmittance.h"
#include "value_types.h"
#include "vector_ops.h"

#if defined(__GNUC__)
#define SCATTERING_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define SCATTERING_ALWAYS_INLINE inline
#endif

namespace scattering {

// One layer's share of a ray asked once, up to its exponentials: the piece of [tmin, tmax]
// inside the layer's shell and the terms of its optical depth that need no exponential.
struct OnceTerms {
  bool meets;          // the piece has a depth (known, or from the terms below)
  bool closedForm;     // false: depth is known already
  bool passesNearest;  // the exponential of f^2 is taken
  double depth;        // km, the depth when it is not of the closed form
  double f;            // the terms of DepthStart and DepthAlong of the same names
  double fitF;
  double fitG;
  double column;
  double logStartDensity;
  double endExponent;
};

// The terms of the layer's piece of [tmin, tmax]; d = origin - centerWorld, b = dir . d,
// dd = d . d. The operations of PieceInShell, StartOfPiece and DepthAlong, on the same operands
// (the shell crossing and the start point are theirs).
inline void TermsOnce(const AtmosphereModel& model, const ScatteringLayer& layer,
                      const Vector& origin, const Vector& dir, double b, double dd, double tmin,
                      double tmax, OnceTerms& terms) {
  terms.meets = false;  // only what a piece that meets its sphere reads is set
  double tNear;
  double tFar;
  if (!CrossesShell(model, layer, b, dd, tNear, tFar)) return;
  if (tmin >= tFar || tNear >= tmax) return;
  terms.meets = true;
  const double a0 = std::max(tNear, tmin);
  const double a1 = std::min(tFar, tmax);
  double length;
  double mu;
  PointFromCentre(model, origin, dir, a0, length, mu);
  const double H = layer.scaleHeight;
  const double r = model.kmPerUnit * length;
  const double s = (a1 - a0) * model.kmPerUnit;
  terms.closedForm = H > 0.0 && r > 0.0;
  if (!terms.closedForm) {
    terms.depth = H > 0.0 ? DepthFromCentre(model, H, s) : 0.0;
    return;
  }
  // Divisions and square roots share one unit: those on the longest dependency path (e, s / r,
  // then the fits of f and g) are written first, those that only the exponentials need after.
  const double e = std::sqrt((0.5 / H) * r);
  const double sOverR = s / r;
  terms.f = e * mu;
  const double g = (sOverR + mu) * e;
  const double signF = terms.f < 0.0 ? -1.0 : 1.0;
  const double signG = g < 0.0 ? -1.0 : 1.0;
  terms.fitF = SignedErfcFit(terms.f, signF);
  terms.fitG = SignedErfcFit(g, signG);
  terms.passesNearest = signG > signF;
  terms.endExponent = -(s / (2.0 * r) + mu) * (s / H);
  terms.logStartDensity = std::min((model.radiusKm - r) / H, 0.0);
  terms.column = std::sqrt((6.2831 * H) * r);
}

// The optical depth of a piece from its terms: the exponentials, then the closed form.
inline double DepthOnce(const OnceTerms& terms) {
  if (!terms.closedForm) return terms.depth;
  const double startDensity = std::exp(terms.logStartDensity);
  const double X = terms.passesNearest ? std::exp(terms.f * terms.f) : 0.0;
  const double B = terms.fitG * std::exp(terms.endExponent);
  const double depth = ((terms.fitF + X) - B) * (startDensity * terms.column);
  if (std::isfinite(depth)) return depth;
  DepthStart start;  // what the folded form reads
  start.f = terms.f;
  start.fitF = terms.fitF;
  start.logStartDensity = terms.logStartDensity;
  start.startDensity = startDensity;
  start.column = terms.column;
  return FoldedDepth(start, terms.fitG, terms.passesNearest, terms.endExponent);
}

// Transmittance per channel from tmin to tmax; (1, 1, 1) when tmin > tmax. The layers'
// thicknesses are added in layer order, starting from 0 (a layer that the segment does not
// meet would add +0, which changes no sum that starts from +0). Always inlined: a sample's
// transparency is this call and little else, and out of line it costs a call frame, the
// answer passed through memory and the ray and planet centre read back.
SCATTERING_ALWAYS_INLINE Vector TransmittanceOnce(const AtmosphereModel& model,
                                                  const Vector& origin, const Vector& dir,
                                                  double tmin, double tmax) {
  assert(model.layerCount <= 2);
  if (model.layerCount <= 0) return {1.0, 1.0, 1.0};
  if (tmin > tmax) return {1.0, 1.0, 1.0};
  const Vector d = Subtract(origin, model.centerWorld);
  const double b = Dot(dir, d);
  const double dd = Dot(d, d);
  OnceTerms terms[2];
  for (int32_t i = 0; i < model.layerCount; ++i) {
    TermsOnce(model, model.layers[i], origin, dir, b, dd, tmin, tmax, terms[i]);
  }
  Vector sum{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < model.layerCount; ++i) {
    if (!terms[i].meets) continue;
    const ScatteringLayer& layer = model.layers[i];
    sum = Add(sum, Scale(Add(layer.scattering, layer.absorption), DepthOnce(terms[i])));
  }
  return {std::exp(-sum.x), std::exp(-sum.y), std::exp(-sum.z)};
}

}  // namespace scattering
