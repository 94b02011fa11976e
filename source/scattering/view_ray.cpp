#include "view_ray.h"

#include <cmath>

#include "light_gathering.h"
#include "optical_depth.h"
#include "vector_ops.h"

namespace scattering {

namespace {

constexpr Vector kNoColour{0.0, 0.0, 0.0};
constexpr Vector kClear{1.0, 1.0, 1.0};

// The ray geometry and the unit conversion need a planet of positive radius in both units
// with finite ratios. A model without one (a radius of 0 or below in either unit, or ratios
// beyond the double range) shows no atmosphere: colour 0 and transparency 1, the limit of a
// vanishing planet. One test per sample, off the per-step path.
bool HasUsableScale(const AtmosphereModel& model) {
  return model.radiusUnits > 0.0 && model.radiusKm > 0.0 && model.kmPerUnit > 0.0 &&
         model.unitsPerKm > 0.0 && std::isfinite(model.kmPerUnit) &&
         std::isfinite(model.unitsPerKm);
}

// Last line of defence for settings beyond every sound range (infinite or huge coefficients,
// intensities or centres): a channel that the double range cannot hold is written as the
// value of no atmosphere, colour 0 and transparency 1. Finite values pass unchanged.
double FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

Vector FiniteOr(const Vector& v, const Vector& fallback) {
  return {FiniteOr(v.x, fallback.x), FiniteOr(v.y, fallback.y), FiniteOr(v.z, fallback.z)};
}

}  // namespace

Ray BeginSample(AtmosphereModel& model, const SampleAccess& access) {
  Ray ray;
  access.GetRay(ray.origin, ray.direction);
  Matrix matrix;
  model.centerWorld =
      access.GetObjectMatrix(matrix) ? Apply(matrix, model.centerLocal) : model.centerLocal;
  return ray;
}

void SampleTransmittance(AtmosphereModel& model, SampleAccess& access) {
  const Ray ray = BeginSample(model, access);
  if (!HasUsableScale(model)) {
    access.SetTransparency(kClear);
    return;
  }
  const double e = access.GetSegmentEnd();
  access.SetTransparency(FiniteOr(Transmittance(model, ray.origin, ray.direction, 0.0, e), kClear));
}

void SampleVolumetric(AtmosphereModel& model, SampleAccess& access) {
  const Ray ray = BeginSample(model, access);
  if (!HasUsableScale(model)) {
    access.SetColor(kNoColour);
    access.SetTransparency(kClear);
    return;
  }

  // Clip the ray to the outer shell (leading coefficient 1: the direction is of unit length).
  const double R = model.radiusUnits + model.maxTopKm * model.unitsPerKm;
  const Vector d = Subtract(ray.origin, model.centerWorld);
  const double b = Dot(d, ray.direction);
  const double disc = b * b - Dot(d, d) + R * R;
  const double e = access.GetSegmentEnd();

  Vector L = kNoColour;
  if (!(disc < 0.0)) {
    const double s = std::sqrt(disc);
    const double far = s - b;
    const double near = -s - b;
    if (!(far <= 0.0 || near >= e)) {
      const double t0 = near > 0.0 ? near : 0.0;
      const double t1 = far < e ? far : e;
      const ViewRayContext context{model, ray.origin, ray.direction, access};
      L = Scale(IntegrateSegment(context, t0, t1, model.steps), model.kmPerUnit);
    }
  }
  access.SetColor(FiniteOr(Scale(L, model.intensity), kNoColour));
  // Over the whole segment, not the clipped part, and on a miss too.
  access.SetTransparency(FiniteOr(Transmittance(model, ray.origin, ray.direction, 0.0, e), kClear));
}

Vector IntegrateSegment(const ViewRayContext& context, double t0, double t1, int32_t steps) {
  // The rule needs two samples before it consults the count; fewer steps count as 2.
  const int32_t n = steps < 2 ? 2 : steps;
  const double dt = (t1 - t0) / n;
  const Vector D = Scale(context.direction, dt);

  Vector P = Add(context.origin, Scale(context.direction, t0 + dt / 2.0));
  const Vector s0 = RadianceAt(context, P);
  P = Add(P, D);
  const Vector s1 = RadianceAt(context, P);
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
    const Vector next = RadianceAt(context, P);
    prev = cur;
    cur = next;
  }
  acc = Add(acc, trapezoid(prev, cur));

  // Half step from the last midpoint to t1; the value at t1 is cur + (cur - prev) / 2.
  auto endPiece = [](double p, double c) { return (2.0 * c - (p - c) / 2.0) / 4.0; };
  acc = Add(acc, {endPiece(prev.x, cur.x), endPiece(prev.y, cur.y), endPiece(prev.z, cur.z)});
  return Scale(acc, dt);
}

Vector RadianceAt(const ViewRayContext& context, const Vector& P) {
  const double t = Dot(Subtract(P, context.origin), context.direction);
  const Vector G = GatherLights(context.model, context.access, P, Negate(context.direction));
  const Vector T = Transmittance(context.model, context.origin, context.direction, 0.0, t);
  return Multiply(G, T);
}

}  // namespace scattering
