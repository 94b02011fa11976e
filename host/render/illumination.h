// The illumination of a point by one light, with shadows traced through the render's bodies.
#pragma once

#include "host_abi.h"
#include "render/render_context.h"

namespace minihost {

// Answers whether the light reaches point, with colour = the light's colour (times
// brightness; no falloff) filtered on the way and direction = the unit vector from the point
// toward the light. With shadows, a ray is traced from the point toward the light (up to a
// point light's position): an opaque body crossing it blocks the light (false, colour 0); a
// body with a transparent material filters it by that material's ShadeTransparency over the
// segment of the ray inside the body. The asking sample's object (asking->op->link) is passed
// by unless the sample has cleared op. asking may be null; its renderer and hostPrivate are
// handed on to the records of the shadow segments.
bool IlluminatePoint(const RenderContext& render, const HostVolumeData* asking,
                     const HostLight& light, const HostVector& point, bool shadows,
                     HostVector& colour, HostVector& direction);

// The irradiance of a diffuse surface at point with the unit normal: the sum over the
// render's lights of the colour IlluminatePoint answers with shadows times the cosine between
// normal and the direction toward the light, for the lights that reach the point from above
// the surface. The cosine is tested first: a light behind the surface traces no shadow ray.
HostVector DiffuseIrradiance(const RenderContext& render, const HostVolumeData& asking,
                             const HostVector& point, const HostVector& normal);

}  // namespace minihost
