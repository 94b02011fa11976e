// SampleAccess: the renderer operations the scattering model calls during one volume sample.
#pragma once

#include <cstdint>

#include "value_types.h"

namespace scattering {

class SampleAccess {
 public:
  virtual ~SampleAccess() = default;
  // Origin and unit direction of the sample's ray (world space, scene units).
  virtual void GetRay(Vector& origin, Vector& direction) const = 0;
  // Distance from the ray origin at which the sample's segment ends.
  virtual double GetSegmentEnd() const = 0;
  // Whether an object is being rendered; if so, its global matrix.
  virtual bool GetObjectMatrix(Matrix& matrix) const = 0;
  // The lights of the render, by index 0 to count - 1.
  virtual int32_t GetLightCount() const = 0;
  virtual LightHandle GetLight(int32_t index) const = 0;
  // The light of one light arriving at point, shadowed by the renderer. Answers whether it
  // reaches the point, its colour and a direction. Leaves the sample as it found it.
  virtual bool IlluminatePoint(LightHandle light, const Vector& point, Vector& colour,
                               Vector& direction) = 0;
  virtual void SetColor(const Vector& colour) = 0;
  virtual void SetTransparency(const Vector& transparency) = 0;
};

}  // namespace scattering
