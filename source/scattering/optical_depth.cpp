// Optical depth by the closed form of an exponential atmosphere over a curved planet, and the
// transmittance of a ray segment through the layer shells.
//
// Method: with the altitude along the segment taken as (r - R) + mu t + t^2 / (2 r), the
// density relative to the start integrates to
//   sqrt(2 pi H r) exp(f^2) (erfc(f) - erfc(g)) / 2,  f = mu e, g = (s / r + mu) e,
//   e = sqrt(r / (2 H)),
// where exp(x^2) erfc(x) / 2 is replaced by the rational fit 1 / (2.3193 x + sqrt(1.52 x^2 + 4))
// for x >= 0 (and by exp(x^2) less that fit, mirrored, for x < 0). The start density is
// clamped to 1: a start below the planet radius counts as a start at it.
#include "optical_depth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "vector_ops.h"

namespace scattering {

namespace {

// sign / (sqrt(1.52 x^2 + 4) + 2.3193 |x|): the fit of exp(x^2) erfc(x) / 2, signed.
double SignedErfcFit(double x, double sign) {
  return sign / (std::sqrt(1.52 * (x * x) + 4.0) + 2.3193 * std::fabs(x));
}

// A start at the planet centre (r = 0), where the closed form divides by r. The path from the
// centre is radial whatever its direction, so the distance from the centre is t itself and the
// density relative to the start falls as exp(-t / H): its integral is H (1 - exp(-s / H)).
double DepthFromCentre(const AtmosphereModel& model, double H, double s) {
  const double startDensity = std::exp(std::min(model.radiusKm / H, 0.0));
  return startDensity * (H * (1.0 - std::exp(-s / H)));
}

}  // namespace

double OpticalDepth(const AtmosphereModel& model, double H, double r, double mu, double s) {
  // A layer without a positive scale height has no thickness above the planet: its shell lies
  // on or inside the planet sphere, and it lays no optical depth on any path.
  if (!(H > 0.0)) return 0.0;
  if (!(r > 0.0)) return DepthFromCentre(model, H, s);

  const double e = std::sqrt((0.5 / H) * r);
  const double f = e * mu;
  const double g = (s / r + mu) * e;
  const double signF = f < 0.0 ? -1.0 : 1.0;  // zero, negative zero included, is positive
  const double signG = g < 0.0 ? -1.0 : 1.0;
  // Downward start that reaches the point of its line nearest to the centre.
  const bool passesNearest = signG > signF;
  const double X = passesNearest ? std::exp(f * f) : 0.0;
  const double A = SignedErfcFit(f, signF) + X;
  const double endExponent = -(s / (2.0 * r) + mu) * (s / H);
  const double B = SignedErfcFit(g, signG) * std::exp(endExponent);
  const double logStartDensity = std::min((model.radiusKm - r) / H, 0.0);
  const double startDensity = std::exp(logStartDensity);
  const double column = std::sqrt((6.2831 * H) * r);
  const double depth = (A - B) * (startDensity * column);
  if (std::isfinite(depth)) return depth;

  // exp(f^2) or the end exponential left the double range: the path dips hundreds of scale
  // heights below its start, through the planet's body. Folding the start density into the
  // exponents (D0 exp(x) = exp(x + log D0)) keeps the value of a start high above the layer;
  // a depth still beyond the double range saturates at the largest finite double, so any
  // positive extinction gives transmittance 0 and a layer without coefficients still gives 1.
  const double start = SignedErfcFit(f, signF) * startDensity +
                       (passesNearest ? std::exp(f * f + logStartDensity) : 0.0);
  const double end = SignedErfcFit(g, signG) * std::exp(endExponent + logStartDensity);
  const double folded = (start - end) * column;
  return std::isfinite(folded) ? folded : std::numeric_limits<double>::max();
}

Vector Transmittance(const AtmosphereModel& model, const Vector& origin, const Vector& dir,
                     double tmin, double tmax) {
  assert(model.layerCount <= 2);
  if (model.layerCount <= 0) return {1.0, 1.0, 1.0};
  if (tmin > tmax) return {1.0, 1.0, 1.0};  // an empty interval attenuates nothing

  // Optical thickness per layer slot; a layer the segment does not meet leaves 0.
  Vector thickness[2] = {};
  const Vector d = Subtract(origin, model.centerWorld);
  const double b = Dot(dir, d);
  const double dd = Dot(d, d);
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ScatteringLayer& layer = model.layers[i];
    // Shell sphere of the layer, scene units; dir is of unit length.
    const double R = model.radiusUnits + model.unitsPerKm * layer.topKm;
    const double Q = (b * b - dd) + R * R;
    if (Q < 0.0) continue;
    const double q = std::sqrt(Q);
    const double tFar = q - b;
    const double tNear = -q - b;
    if (tmin >= tFar || tNear >= tmax) continue;

    // The piece of the segment inside the sphere; the planet's body is not tested.
    const double a0 = std::max(tNear, tmin);
    const double a1 = std::min(tFar, tmax);
    const Vector p = Subtract(Add(origin, Scale(dir, a0)), model.centerWorld);
    const double length = Length(p);
    const double mu = length == 0.0 ? 0.0 : Dot({p.x / length, p.y / length, p.z / length}, dir);
    const double od = OpticalDepth(model, layer.scaleHeight, model.kmPerUnit * length, mu,
                                   (a1 - a0) * model.kmPerUnit);
    thickness[i] = Scale(Add(layer.scattering, layer.absorption), od);
  }

  Vector sum{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < model.layerCount; ++i) sum = Add(sum, thickness[i]);
  return {std::exp(-sum.x), std::exp(-sum.y), std::exp(-sum.z)};
}

}  // namespace scattering
