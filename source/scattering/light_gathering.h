// Source term of single scattering at one point of a view ray: the light of the selected
// lights that the particle layers at the point scatter toward the eye.
#pragma once

#include "atmosphere_model.h"
#include "sample_access.h"
#include "vector.h"

namespace scattering {

// Per channel, the sum over the stored layers of density x scattering (per km) x phase weight
// (per unit solid angle) at the world point P, for the view direction V and the light
// direction L (neither normalised; mu is their dot product). The density is
// exp(altitude / -H), clamped to at most 1, so it is 1 at and below the planet's surface.
Vector ScatteringAt(const AtmosphereModel& model, const Vector& P, const Vector& V,
                    const Vector& L);

// Per channel, the sum over the lights that pass of light colour x ScatteringAt(P, V, L),
// L the negated direction that the illumination answers. The lights are visited from the
// highest index down; with a non-empty selection only lights identical to one of its handles
// pass (an empty selection passes all); lights that do not reach P, or whose colour is below
// 1e-6 in every channel's magnitude, add nothing. The renderer shadows the light: nothing
// here attenuates it.
Vector GatherLights(const AtmosphereModel& model, SampleAccess& access, const Vector& P,
                    const Vector& V);

}  // namespace scattering
