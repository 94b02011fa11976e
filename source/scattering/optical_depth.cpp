/*
 * Out-of-line parts of the optical depth: the overflow fallback, the start at the centre, the
 * start of a ray piece at parameter a, and the public entry points. The entry points either form a
 * DepthStart and hand it to DepthAlong, or pass the whole ray to TransmittanceOnce.
 */
#include "optical_depth.h"

#include "ray_transmittance.h"
#include "transmittance_once.h"

namespace scattering {

double FoldedDepth(const DepthStart& start, double fitG, bool passesNearest,
                   double endExponent) {
  const double startTerm =
      start.fitF * start.startDensity +
      (passesNearest ? std::exp(start.f * start.f + start.logStartDensity) : 0.0);
  const double endTerm = fitG * std::exp(endExponent + start.logStartDensity);
  const double folded = (startTerm - endTerm) * start.column;
  return std::isfinite(folded) ? folded : std::numeric_limits<double>::max();
}

double DepthFromCentre(const AtmosphereModel& model, double H, double s) {
  // Reached only with r = 0 and H > 0, so (radiusKm - r) / H reduces to radiusKm / H. For a
  // positive radius the min gives 0, and the start density is 1.
  const double startDensity = std::exp(std::min(model.radiusKm / H, 0.0));
  return startDensity * (H * (1.0 - std::exp(-s / H)));
}

DepthStart StartOfPiece(const AtmosphereModel& model, const ScatteringLayer& layer,
                        const Vector& origin, const Vector& dir, double a) {
  double length;
  double mu;
  PointFromCentre(model, origin, dir, a, length, mu);
  return StartOfDepth(model, layer.scaleHeight, model.kmPerUnit * length, mu);
}

double OpticalDepth(const AtmosphereModel& model, double H, double r, double mu, double s) {
  return DepthAlong(model, StartOfDepth(model, H, r, mu), s);
}

Vector Transmittance(const AtmosphereModel& model, const Vector& origin, const Vector& dir,
                     double tmin, double tmax) {
  return TransmittanceOnce(model, origin, dir, tmin, tmax);
}

}  // namespace scattering
