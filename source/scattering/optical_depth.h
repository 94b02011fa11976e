// Optical depth of an exponential layer along a straight segment (closed-form approximation)
// and the transmittance of a ray segment through the layer shells of a model.
#pragma once

#include "atmosphere_model.h"
#include "vector.h"

namespace scattering {

// Approximate integral, in km, of the layer's relative density (1 at the planet radius,
// exp(-h / H) at h km above it) along a straight segment:
//   H  scale height, km (a layer with H <= 0 has no thickness and answers 0),
//   r  distance of the segment's start from the planet centre, km (r = 0: see the .cpp),
//   mu cosine between the segment and the outward vertical at its start,
//   s  segment length, km, >= 0.
// Only model.radiusKm is read. The answer is finite for finite arguments.
double OpticalDepth(const AtmosphereModel& model, double H, double r, double mu, double s);

// Transmittance per colour channel of the ray origin + dir * t, t from tmin to tmax (scene
// units, dir of unit length), through the stored layers around model.centerWorld.
// An empty interval (tmin > tmax) lets everything through: (1, 1, 1).
Vector Transmittance(const AtmosphereModel& model, const Vector& origin, const Vector& dir,
                     double tmin, double tmax);

}  // namespace scattering
