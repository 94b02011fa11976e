// The straightforward form of the per-sample numerics, for the tests and benchmarks only: each
// operation computed from scratch wherever it is called (the transmittance from the origin at
// every integration point, the phase weight for every light), with every renderer call made
// through the SampleAccess interface. The module's own sample path must answer the same bits.
//
// Math supplies Exp, Sqrt and Pow; StdMath takes them from the runtime library, and a bench
// passes its own to count the calls and record their arguments.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "atmosphere_model.h"
#include "sample_access.h"
#include "value_types.h"
#include "vector_ops.h"

namespace scattering {
namespace plain {

// Takes the math from the runtime library. Any type with the same three static functions can
// replace it in every template below.
struct StdMath {
  static double Exp(double x) { return std::exp(x); }
  static double Sqrt(double x) { return std::sqrt(x); }
  static double Pow(double x, double y) { return std::pow(x, y); }
};

template <typename Math = StdMath>
double SignedErfcFit(double x, double sign) {
  return sign / (Math::Sqrt(1.52 * (x * x) + 4.0) + 2.3193 * std::fabs(x));
}

// Runs StartOfDepth and DepthAlong as one function, so each call recomputes the start terms. An H
// that is not above 0, NaN included, answers 0, and an r that is not above 0 takes the radial
// column, as in DepthAlong. When f and g share a sign the constant parts of the mirrored fits
// cancel, so exp(f^2) is added only when f < 0 and g >= 0. Example: H 8, r 6360, mu 0 gives e =
// sqrt(397.5) ≈ 19.94, f = 0 (positive) and g >= 0, so X = 0.
template <typename Math = StdMath>
double OpticalDepth(const AtmosphereModel& model, double H, double r, double mu, double s) {
  if (!(H > 0.0)) return 0.0;
  if (!(r > 0.0)) {
    const double startDensity = Math::Exp(std::min(model.radiusKm / H, 0.0));
    return startDensity * (H * (1.0 - Math::Exp(-s / H)));
  }
  const double e = Math::Sqrt((0.5 / H) * r);
  const double f = e * mu;
  const double g = (s / r + mu) * e;
  const double signF = f < 0.0 ? -1.0 : 1.0;
  const double signG = g < 0.0 ? -1.0 : 1.0;
  const bool passesNearest = signG > signF;
  const double X = passesNearest ? Math::Exp(f * f) : 0.0;
  const double A = SignedErfcFit<Math>(f, signF) + X;
  const double endExponent = -(s / (2.0 * r) + mu) * (s / H);
  const double B = SignedErfcFit<Math>(g, signG) * Math::Exp(endExponent);
  const double logStartDensity = std::min((model.radiusKm - r) / H, 0.0);
  const double startDensity = Math::Exp(logStartDensity);
  const double column = Math::Sqrt((6.2831 * H) * r);
  const double depth = (A - B) * (startDensity * column);
  if (std::isfinite(depth)) return depth;
  // The product overflowed: redo it with the log start density folded into the exponents, as
  // FoldedDepth does; a result that is still infinite becomes the largest finite double.
  const double start = SignedErfcFit<Math>(f, signF) * startDensity +
                       (passesNearest ? Math::Exp(f * f + logStartDensity) : 0.0);
  const double end = SignedErfcFit<Math>(g, signG) * Math::Exp(endExponent + logStartDensity);
  const double folded = (start - end) * column;
  return std::isfinite(folded) ? folded : std::numeric_limits<double>::max();
}

// Each layer's shell is a sphere around centerWorld whose radius is radiusUnits plus the layer top
// in scene units. The ray's piece inside it, clipped to [tmin, tmax], gets its depth from the
// piece's start point and its length in km.
template <typename Math = StdMath>
Vector Transmittance(const AtmosphereModel& model, const Vector& origin, const Vector& dir,
                     double tmin, double tmax) {
  if (model.layerCount <= 0) return {1.0, 1.0, 1.0};
  if (tmin > tmax) return {1.0, 1.0, 1.0};
  Vector thickness[2] = {};
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ScatteringLayer& layer = model.layers[i];
    const double R = model.radiusUnits + model.unitsPerKm * layer.topKm;
    const Vector d = Subtract(origin, model.centerWorld);
    const double b = Dot(dir, d);
    // Discriminant of |d + t dir| = R for a unit dir; when it is below 0 the line misses the
    // shell.
    const double Q = (b * b - Dot(d, d)) + R * R;
    if (Q < 0.0) continue;
    const double q = Math::Sqrt(Q);
    const double tFar = q - b;
    const double tNear = -q - b;
    // A piece wholly before tmin or after tmax is skipped, including ends that only touch; its
    // thickness entry then stays zero.
    if (tmin >= tFar || tNear >= tmax) continue;
    const double a0 = std::max(tNear, tmin);
    const double a1 = std::min(tFar, tmax);
    const Vector p = Subtract(Add(origin, Scale(dir, a0)), model.centerWorld);
    const double length = Math::Sqrt(Dot(p, p));
    // At the centre the outward direction is undefined. mu is set to 0 there, and OpticalDepth's r
    // = 0 branch never reads it.
    const double mu = length == 0.0 ? 0.0 : Dot({p.x / length, p.y / length, p.z / length}, dir);
    const double od = OpticalDepth<Math>(model, layer.scaleHeight, model.kmPerUnit * length, mu,
                                         (a1 - a0) * model.kmPerUnit);
    thickness[i] = Scale(Add(layer.scattering, layer.absorption), od);
  }
  Vector sum{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < model.layerCount; ++i) sum = Add(sum, thickness[i]);
  // Beer-Lambert over the summed layers. A saturated depth times a positive extinction gives 0,
  // while a zero coefficient gives exp(0) = 1.
  return {Math::Exp(-sum.x), Math::Exp(-sum.y), Math::Exp(-sum.z)};
}

// RayleighPhase and CornetteShanksPhase of phase.h in one function, with Pow taken from Math;
// phase 0 selects Rayleigh.
template <typename Math = StdMath>
double PhaseWeight(int32_t phase, double mu) {
  if (phase == 0) return (mu * mu + 1.0) * 0.05968310365946075;
  double base = 1.5776 - mu * 1.52;
  if (!(base > 0.0)) {
    mu = 1.0;
    base = 1.5776 - mu * 1.52;
  }
  const double s = mu * mu + 1.0;
  return ((s * 0.4224) / (Math::Pow(base, 1.5) * 2.5776)) * 0.1193662073189215;
}

// Sums, over the layers, density times scattering times the phase weight of mu = V.L; absorption
// is never read. The density is exp(exponent) only when the exponent is negative, so a point at or
// below the ground gets 1, and nothing cuts it off above the layer top. Sqrt runs before the
// layerCount test, so a model without layers still makes one Math call.
template <typename Math = StdMath>
Vector ScatteringAt(const AtmosphereModel& model, const Vector& P, const Vector& V,
                    const Vector& L) {
  Vector answer{0.0, 0.0, 0.0};
  const Vector D = Subtract(P, model.centerWorld);
  const double altitudeKm = (Math::Sqrt(Dot(D, D)) - model.radiusUnits) * model.kmPerUnit;
  if (model.layerCount <= 0) return answer;
  const double mu = Dot(V, L);
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ScatteringLayer& layer = model.layers[i];
    const double exponent = altitudeKm * layer.negInvScaleHeight;
    const double density = exponent < 0.0 ? Math::Exp(exponent) : 1.0;
    const double p = PhaseWeight<Math>(layer.phase, mu);
    answer.x = answer.x + (density * layer.scattering.x) * p;
    answer.y = answer.y + (density * layer.scattering.y) * p;
    answer.z = answer.z + (density * layer.scattering.z) * p;
  }
  return answer;
}

// Walks the render's lights from the highest index down. A non-empty model.lights list filters
// them by handle equality: a handle listed twice is met once, and if none match the answer is 0,
// with no fallback to all lights. Unreached lights, and lights with every channel below 1e-6 in
// magnitude, are skipped; the others add unclamped, negative ones included. The answered direction
// points from the light to P, so it is negated.
template <typename Math = StdMath>
Vector GatherLights(const AtmosphereModel& model, SampleAccess& access, const Vector& P,
                    const Vector& V) {
  Vector answer{0.0, 0.0, 0.0};
  const int32_t count = access.GetLightCount();
  for (int32_t i = count - 1; i >= 0; --i) {
    const LightHandle light = access.GetLight(i);
    if (model.lightCount > 0 && std::find(model.lights, model.lights + model.lightCount, light) ==
                                    model.lights + model.lightCount) {
      continue;
    }
    Vector colour;
    Vector direction;
    if (!access.IlluminatePoint(light, P, colour, direction)) continue;
    if (std::fabs(colour.x) < 1e-6 && std::fabs(colour.y) < 1e-6 && std::fabs(colour.z) < 1e-6) {
      continue;
    }
    const Vector w = ScatteringAt<Math>(model, P, V, Negate(direction));
    answer = Add(Multiply(w, colour), answer);
  }
  return answer;
}

// t is P's distance along the unit ray direction. The light gathered at P, viewed back toward the
// eye, is dimmed by the transmittance from the origin to P.
template <typename Math = StdMath>
Vector RadianceAt(const AtmosphereModel& model, SampleAccess& access, const Vector& origin,
                  const Vector& direction, const Vector& P) {
  const double t = Dot(Subtract(P, origin), direction);
  const Vector G = GatherLights<Math>(model, access, P, Negate(direction));
  const Vector T = Transmittance<Math>(model, origin, direction, 0.0, t);
  return Multiply(G, T);
}

inline Vector Trapezoid(const Vector& a, const Vector& b) {
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// Samples RadianceAt at the midpoints of n equal intervals, joins neighbouring samples with
// trapezoids, and closes each half-interval end with a value extrapolated linearly from the two
// nearest samples. The sum is then scaled by dt. Example: steps 4 over [0, 8] gives dt 2, samples
// at 1, 3, 5 and 7, three trapezoids, and the value at 0 taken as s0 - (s1 - s0) / 2. Steps below
// 2 become 2, so each end has two samples.
template <typename Math = StdMath>
Vector IntegrateSegment(const AtmosphereModel& model, SampleAccess& access, const Vector& origin,
                        const Vector& direction, double t0, double t1, int32_t steps) {
  const int32_t n = steps < 2 ? 2 : steps;
  const double dt = (t1 - t0) / n;
  const Vector D = Scale(direction, dt);
  Vector P = Add(origin, Scale(direction, t0 + dt / 2.0));
  const Vector s0 = RadianceAt<Math>(model, access, origin, direction, P);
  P = Add(P, D);
  const Vector s1 = RadianceAt<Math>(model, access, origin, direction, P);
  Vector prev = s0;
  Vector cur = s1;
  Vector acc{((s0.x - (s1.x - s0.x) / 2.0) + s0.x) / 4.0,
             ((s0.y - (s1.y - s0.y) / 2.0) + s0.y) / 4.0,
             ((s0.z - (s1.z - s0.z) / 2.0) + s0.z) / 4.0};
  for (int32_t k = 0; k < n - 2; ++k) {
    acc = Add(acc, Trapezoid(prev, cur));
    P = Add(P, D);
    const Vector next = RadianceAt<Math>(model, access, origin, direction, P);
    prev = cur;
    cur = next;
  }
  acc = Add(acc, Trapezoid(prev, cur));
  acc = Add(acc, {(2.0 * cur.x - (prev.x - cur.x) / 2.0) / 4.0,
                  (2.0 * cur.y - (prev.y - cur.y) / 2.0) / 4.0,
                  (2.0 * cur.z - (prev.z - cur.z) / 2.0) / 4.0});
  return Scale(acc, dt);
}

// Uses > so that a NaN in any factor fails. The samplers answer a clear result for such a model
// without integrating.
inline bool HasUsableScale(const AtmosphereModel& model) {
  return model.radiusUnits > 0.0 && model.radiusKm > 0.0 && model.kmPerUnit > 0.0 &&
         model.unitsPerKm > 0.0 && std::isfinite(model.kmPerUnit) &&
         std::isfinite(model.unitsPerKm);
}

inline Vector FiniteOr(const Vector& v, double fallback) {
  return {std::isfinite(v.x) ? v.x : fallback, std::isfinite(v.y) ? v.y : fallback,
          std::isfinite(v.z) ? v.z : fallback};
}

// Must run first in each sample, because it sets model.centerWorld, which Transmittance and
// ScatteringAt read. Without an object matrix the local centre is used as the world centre.
inline void BeginSample(AtmosphereModel& model, const SampleAccess& access, Vector& origin,
                        Vector& direction) {
  access.GetRay(origin, direction);
  Matrix matrix;
  model.centerWorld =
      access.GetObjectMatrix(matrix) ? Apply(matrix, model.centerLocal) : model.centerLocal;
}

// An unusable scale gives full transparency. Otherwise the answer is the transmittance from the
// origin to the segment end, with non-finite channels set to 1.
template <typename Math = StdMath>
void SampleTransmittance(AtmosphereModel& model, SampleAccess& access) {
  Vector origin;
  Vector direction;
  BeginSample(model, access, origin, direction);
  if (!HasUsableScale(model)) {
    access.SetTransparency({1.0, 1.0, 1.0});
    return;
  }
  const double e = access.GetSegmentEnd();
  access.SetTransparency(FiniteOr(Transmittance<Math>(model, origin, direction, 0.0, e), 1.0));
}

template <typename Math = StdMath>
void SampleVolumetric(AtmosphereModel& model, SampleAccess& access) {
  Vector origin;
  Vector direction;
  BeginSample(model, access, origin, direction);
  if (!HasUsableScale(model)) {
    access.SetColor({0.0, 0.0, 0.0});
    access.SetTransparency({1.0, 1.0, 1.0});
    return;
  }
  // The outermost shell, from maxTopKm, bounds the part of the ray that is integrated.
  const double R = model.radiusUnits + model.maxTopKm * model.unitsPerKm;
  const Vector d = Subtract(origin, model.centerWorld);
  const double b = Dot(d, direction);
  const double disc = b * b - Dot(d, d) + R * R;
  const double e = access.GetSegmentEnd();
  Vector L{0.0, 0.0, 0.0};
  if (!(disc < 0.0)) {
    const double s = Math::Sqrt(disc);
    const double far = s - b;
    const double near = -s - b;
    // Skipped when the shell lies wholly behind the origin or begins beyond the segment end; the
    // colour then stays 0.
    if (!(far <= 0.0 || near >= e)) {
      const double t0 = near > 0.0 ? near : 0.0;
      const double t1 = far < e ? far : e;
      // dt is in scene units, so kmPerUnit turns the integral into one over km.
      L = Scale(IntegrateSegment<Math>(model, access, origin, direction, t0, t1, model.steps),
                model.kmPerUnit);
    }
  }
  access.SetColor(FiniteOr(Scale(L, model.intensity), 0.0));
  // The transparency covers the whole segment from 0 to e, not only the piece inside the outer
  // shell.
  access.SetTransparency(FiniteOr(Transmittance<Math>(model, origin, direction, 0.0, e), 1.0));
}

}  // namespace plain
}  // namespace scattering
