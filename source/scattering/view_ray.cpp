/*
 * Out-of-line entry points over the SampleAccess interface: each forwards to the templated sample
 * path, and the two context functions first build a sample ray from the context's model, origin,
 * direction and access.
 */
#include "view_ray.h"

namespace scattering {

Ray BeginSample(AtmosphereModel& model, const SampleAccess& access) {
  return BeginSampleWith(model, access);
}

void SampleTransmittance(AtmosphereModel& model, SampleAccess& access) {
  SampleTransmittanceWith(model, access);
}

void SampleVolumetric(AtmosphereModel& model, SampleAccess& access) {
  SampleVolumetricWith(model, access);
}

Vector IntegrateSegment(const ViewRayContext& context, double t0, double t1, int32_t steps) {
  // The ray is prepared once here and shared by all steps of the integration, whereas each
  // RadianceAt call prepares its own.
  SampleRay<SampleAccess> ray =
      PrepareSampleRay(context.model, {context.origin, context.direction}, context.access);
  return IntegrateAlong(ray, t0, t1, steps);
}

Vector RadianceAt(const ViewRayContext& context, const Vector& P) {
  SampleRay<SampleAccess> ray =
      PrepareSampleRay(context.model, {context.origin, context.direction}, context.access);
  return RadianceAlong(ray, P);
}

}  // namespace scattering
