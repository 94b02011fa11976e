// The per-sample path over the access type of the caller. With a final SampleAccess whose
// operations are defined inline, every call below is direct and the whole sample compiles
// into one function; with SampleAccess itself it is the same path through virtual calls.
//
// Per sample, the transmittance from the ray origin is prepared once (RayTransmittance) and
// answered at every integration point and over the whole segment, and the Cornette-Shanks
// weight is kept for the last cosine (PhaseWeights). Toward the renderer the path makes the
// calls of GatherLights at every integration point, in the same order and number.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "atmosphere_model.h"
#include "light_gathering.h"
#include "ray_transmittance.h"
#include "sample_access.h"
#include "transmittance_once.h"
#include "value_types.h"
#include "vector_ops.h"

namespace scattering {

struct Ray {
  Vector origin;
  Vector direction;
};

// The view ray of one sample and what is prepared for it.
template <typename Access>
struct SampleRay {
  const AtmosphereModel& model;
  Vector origin;     // world coordinates, scene units
  Vector direction;  // unit length
  Access& access;
  RayTransmittance fromOrigin;  // from distance 0
  PhaseWeights phase;
};

template <typename Access>
SampleRay<Access> PrepareSampleRay(const AtmosphereModel& model, const Ray& ray, Access& access) {
  return {model, ray.origin, ray.direction, access,
          PrepareTransmittance(model, ray.origin, ray.direction, 0.0), PhaseWeights()};
}

// The ray geometry and the unit conversion need a planet of positive radius in both units
// with finite ratios. A model without one (a radius of 0 or below in either unit, or ratios
// beyond the double range) shows no atmosphere: colour 0 and transparency 1, the limit of a
// vanishing planet. One test per sample, off the per-step path.
inline bool HasUsableScale(const AtmosphereModel& model) {
  return model.radiusUnits > 0.0 && model.radiusKm > 0.0 && model.kmPerUnit > 0.0 &&
         model.unitsPerKm > 0.0 && std::isfinite(model.kmPerUnit) &&
         std::isfinite(model.unitsPerKm);
}

// Last line of defence for settings beyond every sound range (infinite or huge coefficients,
// intensities or centres): a channel that the double range cannot hold is written as the
// value of no atmosphere, colour 0 and transparency 1. Finite values pass unchanged.
inline Vector FiniteOr(const Vector& v, const Vector& fallback) {
  return {std::isfinite(v.x) ? v.x : fallback.x, std::isfinite(v.y) ? v.y : fallback.y,
          std::isfinite(v.z) ? v.z : fallback.z};
}

template <typename Access>
Ray BeginSampleWith(AtmosphereModel& model, const Access& access) {
  static_assert(std::is_base_of_v<SampleAccess, Access>);
  Ray ray;
  access.GetRay(ray.origin, ray.direction);
  Matrix matrix;
  model.centerWorld =
      access.GetObjectMatrix(matrix) ? Apply(matrix, model.centerLocal) : model.centerLocal;
  return ray;
}

// Light scattered toward the eye at P, attenuated by the transmittance back to the origin.
// A point without light still takes its transmittance: 0 times an infinite value is no 0.
template <typename Access>
Vector RadianceAlong(SampleRay<Access>& ray, const Vector& P) {
  const double t = Dot(Subtract(P, ray.origin), ray.direction);
  const Vector G = GatherLightsWith(ray.model, ray.access, P, Negate(ray.direction), ray.phase);
  const Vector T = TransmittanceTo(ray.fromOrigin, t);
  return Multiply(G, T);
}

// The midpoints of N equal steps joined by trapezoids, with a half step at each end whose
// outer value is extrapolated linearly (exact for radiance linear in t). N evaluations of
// RadianceAlong; a step count below 2 is taken as 2. The points are reached by repeated
// addition of the step vector.
template <typename Access>
Vector IntegrateAlong(SampleRay<Access>& ray, double t0, double t1, int32_t steps) {
  // The rule needs two samples before it consults the count; fewer steps count as 2.
  const int32_t n = steps < 2 ? 2 : steps;
  const double dt = (t1 - t0) / n;
  const Vector D = Scale(ray.direction, dt);

  Vector P = Add(ray.origin, Scale(ray.direction, t0 + dt / 2.0));
  const Vector s0 = RadianceAlong(ray, P);
  P = Add(P, D);
  const Vector s1 = RadianceAlong(ray, P);
  Vector prev = s0;
  Vector cur = s1;

  // Half step from t0 to the first midpoint; the value at t0 is s0 - (s1 - s0) / 2.
  auto startPiece = [](double a, double b) { return ((a - (b - a) / 2.0) + a) / 4.0; };
  Vector acc{startPiece(s0.x, s1.x), startPiece(s0.y, s1.y), startPiece(s0.z, s1.z)};

  auto trapezoid = [](const Vector& a, const Vector& b) {
    return Vector{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
  };
  for (int32_t k = 0; k < n - 2; ++k) {
    acc = Add(acc, trapezoid(prev, cur));
    P = Add(P, D);
    const Vector next = RadianceAlong(ray, P);
    prev = cur;
    cur = next;
  }
  acc = Add(acc, trapezoid(prev, cur));

  // Half step from the last midpoint to t1; the value at t1 is cur + (cur - prev) / 2.
  auto endPiece = [](double p, double c) { return (2.0 * c - (p - c) / 2.0) / 4.0; };
  acc = Add(acc, {endPiece(prev.x, cur.x), endPiece(prev.y, cur.y), endPiece(prev.z, cur.z)});
  return Scale(acc, dt);
}

template <typename Access>
void SampleTransmittanceWith(AtmosphereModel& model, Access& access) {
  const Ray ray = BeginSampleWith(model, access);
  if (!HasUsableScale(model)) {
    access.SetTransparency({1.0, 1.0, 1.0});
    return;
  }
  const double e = access.GetSegmentEnd();
  const Vector T = TransmittanceOnce(model, ray.origin, ray.direction, 0.0, e);
  access.SetTransparency(FiniteOr(T, {1.0, 1.0, 1.0}));
}

template <typename Access>
void SampleVolumetricWith(AtmosphereModel& model, Access& access) {
  const Ray ray = BeginSampleWith(model, access);
  if (!HasUsableScale(model)) {
    access.SetColor({0.0, 0.0, 0.0});
    access.SetTransparency({1.0, 1.0, 1.0});
    return;
  }
  SampleRay<Access> sampleRay = PrepareSampleRay(model, ray, access);

  // Clip the ray to the outer shell (leading coefficient 1: the direction is of unit length).
  const double R = model.radiusUnits + model.maxTopKm * model.unitsPerKm;
  const Vector d = Subtract(ray.origin, model.centerWorld);
  const double b = Dot(d, ray.direction);
  const double disc = b * b - Dot(d, d) + R * R;
  const double e = access.GetSegmentEnd();

  Vector L{0.0, 0.0, 0.0};
  if (!(disc < 0.0)) {
    const double s = std::sqrt(disc);
    const double far = s - b;
    const double near = -s - b;
    if (!(far <= 0.0 || near >= e)) {
      const double t0 = near > 0.0 ? near : 0.0;
      const double t1 = far < e ? far : e;
      L = Scale(IntegrateAlong(sampleRay, t0, t1, model.steps), model.kmPerUnit);
    }
  }
  access.SetColor(FiniteOr(Scale(L, model.intensity), {0.0, 0.0, 0.0}));
  // Over the whole segment, not the clipped part, and on a miss too.
  access.SetTransparency(FiniteOr(TransmittanceTo(sampleRay.fromOrigin, e), {1.0, 1.0, 1.0}));
}

}  // namespace scattering
