// The scattering model's view of one volume sample of the host's renderer: the record's ray,
// segment end, object being rendered and outputs, and the renderer's lights and illumination
// asked with the record. Made for one sample on the thread that evaluates it; allocates
// nothing.
#pragma once

#include <cstdint>

#include "cinema/volume_data.h"
#include "scattering/sample_access.h"

namespace atmosphere {

class VolumeSampleAccess final : public scattering::SampleAccess {
 public:
  explicit VolumeSampleAccess(VolumeData* vd) : vd_(vd) {}

  void GetRay(scattering::Vector& origin, scattering::Vector& direction) const override;
  double GetSegmentEnd() const override;
  bool GetObjectMatrix(scattering::Matrix& matrix) const override;
  int32_t GetLightCount() const override;
  scattering::LightHandle GetLight(int32_t index) const override;
  // The renderer's shadowed illumination of point by light, asked with the record's object
  // being rendered cleared (so that the object does not shadow its own atmosphere) and put
  // back afterwards, whatever the answer.
  bool IlluminatePoint(scattering::LightHandle light, const scattering::Vector& point,
                       scattering::Vector& colour, scattering::Vector& direction) override;
  void SetColor(const scattering::Vector& colour) override;
  void SetTransparency(const scattering::Vector& transparency) override;

 private:
  VolumeData* vd_;
};

}  // namespace atmosphere
