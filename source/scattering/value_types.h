// Vector, Matrix and LightHandle: the plain value types of the scattering model.
#pragma once

namespace scattering {

// Three 64-bit floats: a position or direction (scene units), or an RGB colour with red,
// green and blue in x, y and z. Products of two colours are taken channel by channel.
struct Vector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Maps a point p to offset + axisX * p.x + axisY * p.y + axisZ * p.z.
struct Matrix {
  Vector offset;
  Vector axisX;
  Vector axisY;
  Vector axisZ;
};

// Opaque reference to one of the renderer's light records, compared by identity.
using LightHandle = const void*;

}  // namespace scattering
