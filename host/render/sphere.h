// Intersection of a ray with a sphere.
#pragma once

#include <cmath>

#include "host_abi.h"
#include "model/vector_math.h"

namespace minihost {

// The distances along a ray at which it crosses a sphere, near <= far; both may be negative
// (behind the origin). Without a crossing (a miss or a grazing touch) hit is false.
struct SphereCrossing {
  bool hit = false;
  double near = 0.0;
  double far = 0.0;
};

// For the ray origin + direction * t with a unit direction: the roots of
// t^2 + 2 b t + c = 0 with b = (origin - centre) . direction and c = |origin - centre|^2 - r^2.
inline SphereCrossing IntersectSphere(const HostVector& origin, const HostVector& direction,
                                      const HostVector& centre, double radius) {
  const HostVector d = origin - centre;
  const double b = Dot(d, direction);
  const double c = Dot(d, d) - radius * radius;
  const double discriminant = b * b - c;
  if (!(discriminant > 0.0)) return {};
  const double s = std::sqrt(discriminant);
  return {true, -b - s, -b + s};
}

}  // namespace minihost
