#include "render/illumination.h"

#include <algorithm>
#include <limits>

#include "render/sphere.h"

namespace minihost {

namespace {

// Whether the sphere's surface crosses the open segment (0, distance) of the ray.
bool CrossesSurface(const SphereCrossing& crossing, double distance) {
  return crossing.hit && ((crossing.near > 0.0 && crossing.near < distance) ||
                          (crossing.far > 0.0 && crossing.far < distance));
}

}  // namespace

bool IlluminatePoint(const RenderContext& render, const HostVolumeData* asking,
                     const HostLight& light, const HostVector& point, bool shadows,
                     HostVector& colour, HostVector& direction) {
  double distance = std::numeric_limits<double>::infinity();
  if (light.distant) {
    direction = light.towardLight;
  } else {
    const HostVector toLight = light.position - point;
    distance = Length(toLight);
    direction = Normalized(toLight);
  }
  colour = light.colour;
  if (!shadows || !(distance > 0.0)) return true;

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
    const double start = std::max(crossing.near, 0.0);
    const double end = std::min(crossing.far, distance);
    if (!(start < end)) continue;
    HostVolumeData segment = MakeSampleRecord(render, worker, {point + direction * start, direction},
                                              end - start, &body.rayObject);
    body.material->hooks->ShadeTransparency(body.material, &segment);
    colour = colour * segment.trans;
  }
  return true;
}

}  // namespace minihost
