// Arithmetic on the ABI's plain vector and matrix records, for the stand-in renderer.
// Vectors are positions and directions in scene units, or RGB colours; the product of two
// vectors is taken channel by channel.
#pragma once

#include <cmath>

#include "host_abi.h"

namespace minihost {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

inline HostVector operator+(const HostVector& a, const HostVector& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline HostVector operator-(const HostVector& a, const HostVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline HostVector operator-(const HostVector& a) { return {-a.x, -a.y, -a.z}; }
inline HostVector operator*(const HostVector& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline HostVector operator*(const HostVector& a, const HostVector& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline double Dot(const HostVector& a, const HostVector& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double Length(const HostVector& a) { return std::sqrt(Dot(a, a)); }
// The unit vector along a; the zero vector stays zero.
inline HostVector Normalized(const HostVector& a) {
  const double length = Length(a);
  return length > 0.0 ? a * (1.0 / length) : HostVector{0.0, 0.0, 0.0};
}

inline HostMatrix IdentityMatrix() { return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; }
// m applied to the point p: off + v1 * p.x + v2 * p.y + v3 * p.z.
inline HostVector TransformPoint(const HostMatrix& m, const HostVector& p) {
  return m.off + m.v1 * p.x + m.v2 * p.y + m.v3 * p.z;
}
// m applied to the direction d (no offset).
inline HostVector TransformDirection(const HostMatrix& m, const HostVector& d) {
  return m.v1 * d.x + m.v2 * d.y + m.v3 * d.z;
}
// The matrix that applies b first, then a.
inline HostMatrix Compose(const HostMatrix& a, const HostMatrix& b) {
  return {TransformPoint(a, b.off), TransformDirection(a, b.v1), TransformDirection(a, b.v2),
          TransformDirection(a, b.v3)};
}

}  // namespace minihost
