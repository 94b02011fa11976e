// Phase functions, per unit solid angle, of the cosine mu between the view direction (toward
// the eye) and the light direction (toward the light). Both integrate to 1 over the sphere.
#pragma once

#include <cmath>
#include <cstdint>

namespace scattering {

// Rayleigh: 3 / (16 pi) (1 + mu^2).
inline double RayleighPhase(double mu) {
  const double s = mu * mu + 1.0;
  return s * 0.05968310365946075;
}

// Cornette-Shanks with asymmetry g = 0.76:
//   3 / (8 pi) (1 - g^2) (1 + mu^2) / ((2 + g^2) (1 + g^2 - 2 g mu)^1.5),
// largest at mu = 1. Directions longer than unit length can give mu >= (1 + g^2) / (2 g),
// about 1.038, where the base of the power is 0 or negative and the formula has no finite
// value; such directions are taken as parallel and get the weight at mu = 1.
inline double CornetteShanksPhase(double mu) {
  double base = 1.5776 - mu * 1.52;
  if (!(base > 0.0)) {
    mu = 1.0;
    base = 1.5776 - mu * 1.52;
  }
  const double s = mu * mu + 1.0;
  return ((s * 0.4224) / (std::pow(base, 1.5) * 2.5776)) * 0.1193662073189215;
}

// The weight of a layer's phase kind: 0 Rayleigh, any other value Cornette-Shanks.
inline double PhaseWeight(int32_t phase, double mu) {
  return phase == 0 ? RayleighPhase(mu) : CornetteShanksPhase(mu);
}

}  // namespace scattering
