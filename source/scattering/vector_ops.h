// Small inline operations on Vector. Products of two vectors are taken channel by channel;
// every operation evaluates x, y and z independently, in the order the expression is written.
#pragma once

#include <cmath>

#include "value_types.h"

namespace scattering {

inline Vector Add(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

inline Vector Subtract(const Vector& a, const Vector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Channel-by-channel product (a colour times a colour or per-channel coefficients).
inline Vector Multiply(const Vector& a, const Vector& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

inline Vector Scale(const Vector& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

inline Vector Negate(const Vector& a) { return {-a.x, -a.y, -a.z}; }

// x-products added first, then y, then z.
inline double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }

// offset + axisX * p.x + axisY * p.y + axisZ * p.z, the terms added in that order.
inline Vector Apply(const Matrix& m, const Vector& p) {
  return Add(Add(Add(m.offset, Scale(m.axisX, p.x)), Scale(m.axisY, p.y)), Scale(m.axisZ, p.z));
}

}  // namespace scattering
