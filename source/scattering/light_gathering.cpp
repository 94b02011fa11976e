/*
 * Out-of-line entry points that give each call a fresh PhaseWeights and forward to the inline
 * helpers, so no cached phase weight carries over between calls.
 */
#include "light_gathering.h"

#include <cassert>

namespace scattering {

Vector ScatteringAt(const AtmosphereModel& model, const Vector& P, const Vector& V,
                    const Vector& L) {
  assert(model.layerCount <= 2);
  PhaseWeights phase;
  return ScatteringWith(model, DensitiesAt(model, P), Dot(V, L), phase);
}

Vector GatherLights(const AtmosphereModel& model, SampleAccess& access, const Vector& P,
                    const Vector& V) {
  PhaseWeights phase;
  return GatherLightsWith(model, access, P, V, phase);
}

}  // namespace scattering
