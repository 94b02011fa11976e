// One volume sample: the transmittance of its segment and the light that the particles
// scatter toward the eye along it, integrated over the part of the view ray inside the
// atmosphere's outer shell. These are the sample path of sample_path.h over the SampleAccess
// interface; the module calls that path with its own final access type.
#pragma once

#include <cstdint>

#include "atmosphere_model.h"
#include "sample_access.h"
#include "sample_path.h"
#include "value_types.h"

namespace scattering {

// The view ray of one sample, for the integration; borrows the model and the access.
struct ViewRayContext {
  const AtmosphereModel& model;
  Vector origin;     // world coordinates, scene units
  Vector direction;  // unit length
  SampleAccess& access;
};

// Answers the sample's ray and moves the planet centre into world space: centerWorld becomes
// the matrix of the object being rendered applied to centerLocal, or centerLocal itself when
// no object is being rendered.
Ray BeginSample(AtmosphereModel& model, const SampleAccess& access);

// Sets the sample's transparency to the transmittance of its segment; the colour is untouched.
void SampleTransmittance(AtmosphereModel& model, SampleAccess& access);

// Sets the sample's colour (in-scattered light x intensity, the integral scaled from scene
// units to km) and then its transparency (transmittance of the whole segment).
void SampleVolumetric(AtmosphereModel& model, SampleAccess& access);

// Integral of RadianceAt over the distances t0 to t1 of the context's ray: the midpoints of N
// equal steps joined by trapezoids, with a half step at each end whose outer value is
// extrapolated linearly (exact for radiance linear in t). N evaluations of RadianceAt; a step
// count below 2 is taken as 2.
Vector IntegrateSegment(const ViewRayContext& context, double t0, double t1, int32_t steps);

// Light scattered toward the eye at P, attenuated by the transmittance back to the origin.
Vector RadianceAt(const ViewRayContext& context, const Vector& P);

}  // namespace scattering
