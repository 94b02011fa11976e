// Source term of single scattering at one point of a view ray: the light of the selected
// lights that the particle layers at the point scatter toward the eye.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "atmosphere_model.h"
#include "phase.h"
#include "sample_access.h"
#include "value_types.h"
#include "vector_ops.h"

namespace scattering {

// Per channel, the sum over the stored layers of density x scattering (per km) x phase weight
// (per unit solid angle) at the world point P, for the view direction V and the light
// direction L (neither normalised; mu is their dot product). The density is
// exp(altitude / -H), clamped to at most 1, so it is 1 at and below the planet's surface.
Vector ScatteringAt(const AtmosphereModel& model, const Vector& P, const Vector& V,
                    const Vector& L);

// Per channel, the sum over the lights that pass of light colour x ScatteringAt(P, V, L),
// L the negated direction that the illumination answers. The lights are visited from the
// highest index down; with a non-empty selection only lights identical to one of its handles
// pass (an empty selection passes all); lights that do not reach P, or whose colour is below
// 1e-6 in every channel's magnitude, add nothing. The renderer shadows the light: nothing
// here attenuates it.
Vector GatherLights(const AtmosphereModel& model, SampleAccess& access, const Vector& P,
                    const Vector& V);

// The Cornette-Shanks weight of the last cosine asked, recomputed only when the cosine's bits
// change: with a distant light the cosine is the same at every point of a view ray. One per
// sample, on the sampling thread's stack.
class PhaseWeights {
 public:
  double At(int32_t phase, double mu) {
    if (phase == 0) return RayleighPhase(mu);
    uint64_t bits;
    std::memcpy(&bits, &mu, sizeof bits);
    if (!known_ || bits != muBits_) {
      weight_ = CornetteShanksPhase(mu);
      muBits_ = bits;
      known_ = true;
    }
    return weight_;
  }

 private:
  bool known_ = false;
  uint64_t muBits_ = 0;
  double weight_ = 0.0;
};

// Relative density of each stored layer at one point: exp(altitude x negInvScaleHeight),
// clamped to at most 1.
struct LayerDensities {
  double value[2];
};

inline LayerDensities DensitiesAt(const AtmosphereModel& model, const Vector& P) {
  LayerDensities densities{};
  const Vector D = Subtract(P, model.centerWorld);
  const double altitudeKm = (Length(D) - model.radiusUnits) * model.kmPerUnit;
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const double exponent = altitudeKm * model.layers[i].negInvScaleHeight;
    densities.value[i] = exponent < 0.0 ? std::exp(exponent) : 1.0;
  }
  return densities;
}

// ScatteringAt with the point's densities given and mu = V . L.
inline Vector ScatteringWith(const AtmosphereModel& model, const LayerDensities& densities,
                             double mu, PhaseWeights& phase) {
  Vector answer{0.0, 0.0, 0.0};
  for (int32_t i = 0; i < model.layerCount; ++i) {
    const ScatteringLayer& layer = model.layers[i];
    const double density = densities.value[i];
    const double p = phase.At(layer.phase, mu);
    answer.x = answer.x + (density * layer.scattering.x) * p;
    answer.y = answer.y + (density * layer.scattering.y) * p;
    answer.z = answer.z + (density * layer.scattering.z) * p;
  }
  return answer;
}

inline bool IsSelectedLight(const AtmosphereModel& model, LightHandle light) {
  for (int64_t i = 0; i < model.lightCount; ++i) {
    if (model.lights[i] == light) return true;
  }
  return false;
}

inline bool IsBlackLight(const Vector& colour) {
  return std::fabs(colour.x) < 1e-6 && std::fabs(colour.y) < 1e-6 && std::fabs(colour.z) < 1e-6;
}

// GatherLights over the access type of the caller (a final SampleAccess, so that its calls
// are direct), with the sample's phase weights. The renderer is asked exactly as GatherLights
// says; the densities at P are formed once, for the first light that passes every test.
template <typename Access>
Vector GatherLightsWith(const AtmosphereModel& model, Access& access, const Vector& P,
                        const Vector& V, PhaseWeights& phase) {
  static_assert(std::is_base_of_v<SampleAccess, Access>);
  Vector answer{0.0, 0.0, 0.0};
  LayerDensities densities{};
  bool densitiesKnown = false;
  const int32_t count = access.GetLightCount();
  for (int32_t i = count - 1; i >= 0; --i) {
    const LightHandle light = access.GetLight(i);
    if (model.lightCount > 0 && !IsSelectedLight(model, light)) continue;

    Vector colour;
    Vector direction;
    if (!access.IlluminatePoint(light, P, colour, direction)) continue;
    if (IsBlackLight(colour)) continue;

    if (!densitiesKnown) {
      densities = DensitiesAt(model, P);
      densitiesKnown = true;
    }
    const Vector w = ScatteringWith(model, densities, Dot(V, Negate(direction)), phase);
    answer = Add(Multiply(w, colour), answer);
  }
  return answer;
}

}  // namespace scattering
