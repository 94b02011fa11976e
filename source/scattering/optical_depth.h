// Optical depth of an exponential layer along a straight segment (closed-form approximation)
// and the transmittance of a ray segment through the layer shells of a model.
//
// Method: with the altitude along the segment taken as (r - R) + mu t + t^2 / (2 r), the
// density relative to the start integrates to
//   sqrt(2 pi H r) exp(f^2) (erfc(f) - erfc(g)) / 2,  f = mu e, g = (s / r + mu) e,
//   e = sqrt(r / (2 H)),
// where exp(x^2) erfc(x) / 2 is replaced by the rational fit 1 / (2.3193 x + sqrt(1.52 x^2 + 4))
// for x >= 0 (and by exp(x^2) less that fit, mirrored, for x < 0). The start density is
// clamped to 1: a start below the planet radius counts as a start at it.
//
// The terms that depend only on the segment's start (DepthStart) are formed once and serve
// every length from that start (DepthAlong): the transmittance from a ray's origin to each
// integration point shares its start.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "atmosphere_model.h"
#include "value_types.h"

namespace scattering {

// Approximate integral, in km, of the layer's relative density (1 at the planet radius,
// exp(-h / H) at h km above it) along a straight segment:
//   H  scale height, km (a layer with H <= 0 has no thickness and answers 0),
//   r  distance of the segment's start from the planet centre, km (r = 0: radial column),
//   mu cosine between the segment and the outward vertical at its start,
//   s  segment length, km, >= 0.
// Only model.radiusKm is read. The answer is finite for finite arguments.
double OpticalDepth(const AtmosphereModel& model, double H, double r, double mu, double s);

// Transmittance per colour channel of the ray origin + dir * t, t from tmin to tmax (scene
// units, dir of unit length), through the stored layers around model.centerWorld.
// An empty interval (tmin > tmax) lets everything through: (1, 1, 1).
Vector Transmittance(const AtmosphereModel& model, const Vector& origin, const Vector& dir,
                     double tmin, double tmax);

// sign / (sqrt(1.52 x^2 + 4) + 2.3193 |x|): the fit of exp(x^2) erfc(x) / 2, signed.
inline double SignedErfcFit(double x, double sign) {
  return sign / (std::sqrt(1.52 * (x * x) + 4.0) + 2.3193 * std::fabs(x));
}

// The terms of OpticalDepth that do not depend on the segment's length.
struct DepthStart {
  double H;                // scale height, km
  double r;                // start distance from the planet centre, km
  double mu;               // cosine of the segment with the outward vertical at the start
  bool closedForm;         // H > 0 and r > 0; otherwise see DepthAlong
  double e;                // sqrt((0.5 / H) r)
  double f;                // e mu
  double signF;            // -1 when f < 0, else +1
  double fitF;             // SignedErfcFit(f, signF)
  double expF2;            // exp(f^2) when f < 0 (the only case that uses it), else 0
  double twoR;             // 2 r
  double logStartDensity;  // min((radiusKm - r) / H, 0)
  double startDensity;     // exp(logStartDensity), at most 1
  double column;           // sqrt((6.2831 H) r), km
  double densityColumn;    // startDensity column
};

inline DepthStart StartOfDepth(const AtmosphereModel& model, double H, double r, double mu) {
  DepthStart start;  // the closed-form terms are set only where they are used
  start.H = H;
  start.r = r;
  start.mu = mu;
  start.closedForm = H > 0.0 && r > 0.0;
  if (!start.closedForm) return start;
  start.e = std::sqrt((0.5 / H) * r);
  start.f = start.e * mu;
  start.signF = start.f < 0.0 ? -1.0 : 1.0;  // zero, negative zero included, is positive
  start.fitF = SignedErfcFit(start.f, start.signF);
  start.expF2 = start.f < 0.0 ? std::exp(start.f * start.f) : 0.0;
  start.twoR = 2.0 * r;
  start.logStartDensity = std::min((model.radiusKm - r) / H, 0.0);
  start.startDensity = std::exp(start.logStartDensity);
  start.column = std::sqrt((6.2831 * H) * r);
  start.densityColumn = start.startDensity * start.column;
  return start;
}

// exp(f^2) or the end exponential left the double range: the path dips hundreds of scale
// heights below its start, through the planet's body. Folding the start density into the
// exponents (D0 exp(x) = exp(x + log D0)) keeps the value of a start high above the layer;
// a depth still beyond the double range saturates at the largest finite double, so any
// positive extinction gives transmittance 0 and a layer without coefficients still gives 1.
double FoldedDepth(const DepthStart& start, double fitG, bool passesNearest,
                   double endExponent);

// A start at the planet centre (r = 0), where the closed form divides by r. The path from the
// centre is radial whatever its direction, so the distance from the centre is t itself and the
// density relative to the start falls as exp(-t / H): its integral is H (1 - exp(-s / H)).
double DepthFromCentre(const AtmosphereModel& model, double H, double s);

// OpticalDepth of the segment of length s km from start.
inline double DepthAlong(const AtmosphereModel& model, const DepthStart& start, double s) {
  // A layer without a positive scale height has no thickness above the planet: its shell lies
  // on or inside the planet sphere, and it lays no optical depth on any path.
  if (!start.closedForm) return start.H > 0.0 ? DepthFromCentre(model, start.H, s) : 0.0;

  const double g = (s / start.r + start.mu) * start.e;
  const double signG = g < 0.0 ? -1.0 : 1.0;
  // Downward start that reaches the point of its line nearest to the centre.
  const bool passesNearest = signG > start.signF;
  const double X = passesNearest ? start.expF2 : 0.0;
  const double A = start.fitF + X;
  const double endExponent = -(s / start.twoR + start.mu) * (s / start.H);
  const double fitG = SignedErfcFit(g, signG);
  const double B = fitG * std::exp(endExponent);
  const double depth = (A - B) * start.densityColumn;
  if (std::isfinite(depth)) return depth;
  return FoldedDepth(start, fitG, passesNearest, endExponent);
}

}  // namespace scattering
