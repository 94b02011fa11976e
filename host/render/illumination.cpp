/*
 * Answers light queries for the render: the direction and distance toward a light, then a shadow
 * ray traced through the render's bodies in two passes. The opaque pass runs first and returns at
 * the first blocker, so a blocked light calls no transparent material. The second pass filters the
 * colour by each transparent body's ShadeTransparency over the part of the ray inside it.
 */
#include "render/illumination.h"

#include <algorithm>
#include <limits>

#include "render/sphere.h"

namespace minihost {

namespace {

// Whether the sphere's surface crosses the open segment (0, distance) of the ray.
bool CrossesSurface(const SphereCrossing& crossing, double distance) {
  // A point inside the sphere has near below 0, so only far counts. Example: a sphere at (0,5,0)
  // with radius 1, a point at the origin, a ray going up and a lamp at distance 10 give near 4 <
  // 10, so the surface is crossed.
  return crossing.hit && ((crossing.near > 0.0 && crossing.near < distance) ||
                          (crossing.far > 0.0 && crossing.far < distance));
}

// The unit vector from point toward the light, and the distance to it (infinite for a
// distant light).
HostVector TowardLight(const HostLight& light, const HostVector& point, double& distance) {
  if (light.distant) {
    // Infinite, so every crossing ahead of the point blocks or filters.
    distance = std::numeric_limits<double>::infinity();
    return light.towardLight;
  }
  const HostVector toLight = light.position - point;
  distance = Length(toLight);
  return Normalized(toLight);
}

// The light's colour filtered along the shadow ray from point over distance; false (colour 0)
// when an opaque body blocks it.
bool TraceShadowRay(const RenderContext& render, const HostVolumeData* asking,
                    const HostVector& point, const HostVector& direction, double distance,
                    HostVector& colour) {
  const HostObject* passedBy = asking != nullptr && asking->op != nullptr ? asking->op->link : nullptr;
  for (const RenderBody& body : render.bodies) {
    if (body.rayObject.link == passedBy || body.IsTransparent()) continue;
    if (CrossesSurface(IntersectSphere(point, direction, body.centre, body.radius), distance)) {
      colour = {0, 0, 0};
      return false;
    }
  }
  void* worker = asking != nullptr ? asking->hostPrivate : nullptr;
  for (const RenderBody& body : render.bodies) {
    if (body.rayObject.link == passedBy || !body.IsTransparent()) continue;
    const SphereCrossing crossing = IntersectSphere(point, direction, body.centre, body.radius);
    if (!crossing.hit) continue;
    // The crossing is clipped to the part of the ray between the point and the light. Example:
    // from (0,5.5,0) upward, the sphere above spans -1.5 to 0.5, so the segment runs from 0 to
    // 0.5.
    const double start = std::max(crossing.near, 0.0);
    const double end = std::min(crossing.far, distance);
    // Written as a negation so that NaN bounds are skipped too; an empty span means the body lies
    // behind the point or beyond the light.
    if (!(start < end)) continue;
    HostVolumeData segment = MakeSampleRecord(render, worker, {point + direction * start, direction},
                                              end - start, &body.rayObject);
    body.material->hooks->ShadeTransparency(body.material, &segment);
    colour = colour * segment.trans;
  }
  return true;
}

}  // namespace

bool IlluminatePoint(const RenderContext& render, const HostVolumeData* asking,
                     const HostLight& light, const HostVector& point, bool shadows,
                     HostVector& colour, HostVector& direction) {
  double distance = 0.0;
  direction = TowardLight(light, point, distance);
  colour = light.colour;
  // At zero distance, a point sitting on a point light, no ray is traced.
  if (!shadows || !(distance > 0.0)) return true;
  return TraceShadowRay(render, asking, point, direction, distance, colour);
}

HostVector DiffuseIrradiance(const RenderContext& render, const HostVolumeData& asking,
                             const HostVector& point, const HostVector& normal) {
  HostVector irradiance{0, 0, 0};
  for (const HostLight& light : render.lights) {
    double distance = 0.0;
    const HostVector direction = TowardLight(light, point, distance);
    const double cosine = Dot(normal, direction);
    if (!(cosine > 0.0)) continue;  // facing away: no shadow ray to trace
    HostVector colour = light.colour;
    if (distance > 0.0 && !TraceShadowRay(render, &asking, point, direction, distance, colour)) {
      continue;
    }
    irradiance = irradiance + colour * cosine;
  }
  return irradiance;
}

}  // namespace minihost
