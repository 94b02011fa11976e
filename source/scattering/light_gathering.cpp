#include "light_gathering.h"

#include <cassert>
#include <cmath>

#include "phase.h"
#include "vector_ops.h"

namespace scattering {

namespace {

// Linear search of the selection, by identity of the handles.
bool IsSelected(const AtmosphereModel& model, LightHandle light) {
  for (int64_t i = 0; i < model.lightCount; ++i) {
    if (model.lights[i] == light) return true;
  }
  return false;
}

bool IsBlack(const Vector& colour) {
  return std::fabs(colour.x) < 1e-6 && std::fabs(colour.y) < 1e-6 && std::fabs(colour.z) < 1e-6;
}

}  // namespace

Vector ScatteringAt(const AtmosphereModel& model, const Vector& P, const Vector& V,
                    const Vector& L) {
  assert(model.layerCount <= 2);
  Vector answer{0.0, 0.0, 0.0};
  const Vector D = Subtract(P, model.centerWorld);
  const double altitudeKm = (Length(D) - model.radiusUnits) * model.kmPerUnit;
  if (model.layerCount <= 0) return answer;

  const double mu = Dot(V, L);
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ScatteringLayer& layer = model.layers[i];
    const double exponent = altitudeKm * layer.negInvScaleHeight;
    const double density = exponent < 0.0 ? std::exp(exponent) : 1.0;
    const double p = PhaseWeight(layer.phase, mu);
    answer.x = answer.x + (density * layer.scattering.x) * p;
    answer.y = answer.y + (density * layer.scattering.y) * p;
    answer.z = answer.z + (density * layer.scattering.z) * p;
  }
  return answer;
}

Vector GatherLights(const AtmosphereModel& model, SampleAccess& access, const Vector& P,
                    const Vector& V) {
  Vector answer{0.0, 0.0, 0.0};
  const int32_t count = access.GetLightCount();
  for (int32_t i = count - 1; i >= 0; --i) {
    const LightHandle light = access.GetLight(i);
    if (model.lightCount > 0 && !IsSelected(model, light)) continue;

    Vector colour;
    Vector direction;
    if (!access.IlluminatePoint(light, P, colour, direction)) continue;
    if (IsBlack(colour)) continue;

    const Vector w = ScatteringAt(model, P, V, Negate(direction));
    answer = Add(Multiply(w, colour), answer);
  }
  return answer;
}

}  // namespace scattering
