// The scattering model's view of one volume sample of the host's renderer: the record's ray,
// segment end, object being rendered and outputs, and the renderer's lights and illumination
// asked with the record. Made for one sample on the thread that evaluates it; allocates
// nothing. Final and inline, so that the sample path instantiated with it calls it directly.
#pragma once

#include <cstdint>

#include "cinema/volume_data.h"
#include "model_vectors.h"
#include "scattering/sample_access.h"

namespace atmosphere {

class VolumeSampleAccess final : public scattering::SampleAccess {
 public:
  // renderer: the renderer's operations asked with vd.
  VolumeSampleAccess(const SampleRenderer& renderer, VolumeData* vd)
      : renderer_(renderer), vd_(vd) {}

  void GetRay(scattering::Vector& origin, scattering::Vector& direction) const override {
    origin = ToModel(vd_->ray.p);
    direction = ToModel(vd_->ray.v);
  }

  double GetSegmentEnd() const override { return vd_->dist; }

  bool GetObjectMatrix(scattering::Matrix& matrix) const override {
    if (vd_->op == nullptr) return false;
    matrix = ToModel(vd_->op->mg);
    return true;
  }

  int32_t GetLightCount() const override { return renderer_.LightCount(); }

  scattering::LightHandle GetLight(int32_t index) const override {
    return renderer_.Light(index);
  }

  // The renderer's shadowed illumination of point by light, asked with the record's object
  // being rendered cleared (so that the object does not shadow its own atmosphere) and put
  // back afterwards, whatever the answer.
  bool IlluminatePoint(scattering::LightHandle light, const scattering::Vector& point,
                       scattering::Vector& colour, scattering::Vector& direction) override {
    constexpr ::Vector kZero{0.0, 0.0, 0.0};
    ::Vector hostColour = kZero;
    ::Vector hostDirection = kZero;
    int64_t hitId = 0;
    const HostRayObject* const kept = vd_->op;
    vd_->op = nullptr;
    const bool reached = renderer_.Illuminate(
        static_cast<const HostLight*>(light), &hostColour, &hostDirection, ToHost(point), kZero,
        kZero, kZero, kZero, ILLUMINATEFLAGS::SHADOW | ILLUMINATEFLAGS::DISABLESHADOWMAP_CORRECTION,
        &hitId, RAYBIT::CURR_CUSTOM, false, nullptr);
    vd_->op = kept;
    colour = ToModel(hostColour);
    direction = ToModel(hostDirection);
    return reached;
  }

  void SetColor(const scattering::Vector& colour) override { vd_->col = ToHost(colour); }

  void SetTransparency(const scattering::Vector& transparency) override {
    vd_->trans = ToHost(transparency);
  }

 private:
  SampleRenderer renderer_;
  VolumeData* vd_;
};

}  // namespace atmosphere
