/*
 * Traces one camera ray by finding the nearest opaque body and then gathering every
 * transparent-body event before it. The events are sorted by distance and passed to the plug-in
 * hooks in that order, and the colour of the opaque end is added last. The worker's event buffer
 * is cleared and refilled for each ray, so no allocation is needed once it has grown. Diffuse ends
 * are lit through DiffuseIrradiance with a sample record that names the worker, so light queries
 * can reach the render table from this thread.
 */
#include "render/ray_walk.h"

#include <algorithm>
#include <limits>

#include "render/illumination.h"
#include "render/sphere.h"

namespace minihost {

namespace {

constexpr HostVector kDefaultReflectance{0.8, 0.8, 0.8};  // bodies without a material

struct OpaqueHit {
  const RenderBody* body = nullptr;
  double distance = std::numeric_limits<double>::infinity();
};

// The nearest crossing ahead of the origin with the surface of a body that is not transparent.
OpaqueHit FindOpaqueHit(const RenderContext& render, const HostRay& ray) {
  OpaqueHit nearest;
  for (const RenderBody& body : render.bodies) {
    if (body.IsTransparent()) continue;
    const SphereCrossing crossing = IntersectSphere(ray.p, ray.v, body.centre, body.radius);
    if (!crossing.hit) continue;
    // When the origin lies inside the sphere, near is not ahead of it, so the exit distance far is
    // used; a sphere wholly behind the origin is skipped by the check on t.
    const double t = crossing.near > 0.0 ? crossing.near : crossing.far;
    if (t > 0.0 && t < nearest.distance) nearest = {&body, t};
  }
  return nearest;
}

// The surface crossings and inside segments of the transparent bodies before end, in order.
void CollectWalkEvents(const RenderContext& render, const HostRay& ray, double end,
                       std::vector<WalkEvent>& events) {
  events.clear();
  for (const RenderBody& body : render.bodies) {
    if (!body.IsTransparent()) continue;
    const SphereCrossing crossing = IntersectSphere(ray.p, ray.v, body.centre, body.radius);
    if (!crossing.hit) continue;
    for (const double t : {crossing.near, crossing.far}) {
      if (t > 0.0 && t < end) events.push_back({WalkEvent::kSurface, t, 0.0, &body});
    }
    // Clamping gives the segment inside the sphere. With the camera at z 0, a sphere of radius 2
    // at z 10 and an opaque hit at 25, the segment is 8 to 12 (length 4). With the camera at z 10
    // it is 0 to 12. With an opaque hit at 10.5 it is 8 to 10.5.
    const double start = std::max(crossing.near, 0.0);
    const double stop = std::min(crossing.far, end);
    if (body.IsVolumetric() && start < stop) {
      events.push_back({WalkEvent::kVolume, start, stop - start, &body});
    }
  }
  // Ties: a surface before the segment that starts on it, then by document order.
  std::sort(events.begin(), events.end(), [](const WalkEvent& a, const WalkEvent& b) {
    if (a.start != b.start) return a.start < b.start;
    // kSurface sorts before kVolume, so at an equal start the entry crossing is shaded before the
    // segment that begins on it.
    if (a.kind != b.kind) return a.kind < b.kind;
    // Bodies live in one vector in document order, so comparing their addresses orders them by
    // document position.
    return a.body < b.body;
  });
}

HostVector ShadeDiffuse(RenderWorker& worker, const HostRay& ray, const OpaqueHit& hit) {
  const RenderContext& render = *worker.render;
  const RenderBody& body = *hit.body;
  const HostVector point = ray.p + ray.v * hit.distance;
  HostVector normal = Normalized(point - body.centre);
  // Flipping keeps the normal on the camera's side, so the inside of a sphere seen from within is
  // lit like its outside.
  if (Dot(normal, ray.v) > 0.0) normal = -normal;  // seen from inside
  const HostVolumeData asking = MakeSampleRecord(render, &worker, ray, hit.distance, &body.rayObject);
  const HostVector irradiance = DiffuseIrradiance(render, asking, point, normal);
  const HostVector reflectance = body.material != nullptr ? body.material->diffuseColor : kDefaultReflectance;
  return reflectance * irradiance;
}

}  // namespace

HostVector TraceCameraRay(RenderWorker& worker, const HostRay& ray) {
  const RenderContext& render = *worker.render;
  const OpaqueHit hit = FindOpaqueHit(render, ray);
  // With no opaque hit the distance is infinite, so every transparent crossing and segment ahead
  // of the origin is collected.
  CollectWalkEvents(render, ray, hit.distance, worker.events);

  HostVector colour{0, 0, 0};
  HostVector throughput{1, 1, 1};
  for (const WalkEvent& event : worker.events) {
    const RenderBody& body = *event.body;
    const bool surface = event.kind == WalkEvent::kSurface;
    // Volume records start at the segment's entry and carry its length as dist, while surface
    // records keep the ray origin and carry the crossing distance.
    const HostRay segmentRay = surface ? ray : HostRay{ray.p + ray.v * event.start, ray.v};
    HostVolumeData vd = MakeSampleRecord(render, &worker, segmentRay,
                                         surface ? event.start : event.length, &body.rayObject);
    if (surface) {
      body.material->hooks->ShadeSurface(body.material, &vd);
    } else {
      body.material->hooks->ShadeVolume(body.material, &vd);
    }
    colour = colour + throughput * vd.col;
    // Throughput multiplies along the walk: two events that each pass 0.5 leave 0.25 to weight
    // everything behind them.
    throughput = throughput * vd.trans;
  }
  // Without an opaque hit the background contributes black, so the colour gathered from
  // transparent events is the result.
  if (hit.body == nullptr) return colour;
  if (hit.body->IsPlugin()) {
    HostVolumeData vd = MakeSampleRecord(render, &worker, ray, hit.distance, &hit.body->rayObject);
    hit.body->material->hooks->ShadeSurface(hit.body->material, &vd);
    return colour + throughput * vd.col;
  }
  return colour + throughput * ShadeDiffuse(worker, ray, hit);
}

}  // namespace minihost
