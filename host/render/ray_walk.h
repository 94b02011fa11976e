// The walk of one camera ray through the bodies of a render.
#pragma once

#include "host_abi.h"
#include "render/render_context.h"

namespace minihost {

// The colour seen along ray (unit direction) from the worker's thread. The walk ends at the
// first opaque surface: a diffuse body is shaded by Lambert's law (reflectance times the sum
// over the lights of the shadowed illumination times the cosine to the surface normal, no
// division by pi), a plug-in body that is not transparent shows the colour its ShadeSurface
// writes; without an opaque surface the background is black. Before that end, in order of
// distance, every surface crossing of a transparent body calls its ShadeSurface (ray.p the ray
// origin, dist the distance to the crossing), and every segment inside a volumetric body
// (from its entry, or from the origin when the ray starts inside, to its exit or the opaque
// surface) calls its ShadeVolume (ray.p the segment start, dist its length). Each of these
// adds its colour times the throughput so far, then multiplies the throughput by its
// transparency.
HostVector TraceCameraRay(RenderWorker& worker, const HostRay& ray);

}  // namespace minihost
