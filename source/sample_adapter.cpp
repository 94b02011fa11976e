/*
 * Converts between one host volume-sample record and the scattering model. Reads return the
 * record's ray, segment end and object matrix as model vectors, light queries pass through to the
 * renderer, and writes convert model colours back into the record. Every method works on vd_
 * directly, so the record must outlive the adapter.
 */
#include "sample_adapter.h"

#include "model_vectors.h"

namespace atmosphere {

void VolumeSampleAccess::GetRay(scattering::Vector& origin, scattering::Vector& direction) const {
  origin = ToModel(vd_->ray.p);
  direction = ToModel(vd_->ray.v);
}

double VolumeSampleAccess::GetSegmentEnd() const { return vd_->dist; }

bool VolumeSampleAccess::GetObjectMatrix(scattering::Matrix& matrix) const {
  // With no object being rendered there is no matrix, and the false answer leaves matrix as it
  // was.
  if (vd_->op == nullptr) return false;
  matrix = ToModel(vd_->op->mg);
  return true;
}

int32_t VolumeSampleAccess::GetLightCount() const { return GetRenderLightCount(vd_); }

scattering::LightHandle VolumeSampleAccess::GetLight(int32_t index) const {
  return GetRenderLight(vd_, index);
}

bool VolumeSampleAccess::IlluminatePoint(scattering::LightHandle light,
                                         const scattering::Vector& point,
                                         scattering::Vector& colour,
                                         scattering::Vector& direction) {
  // If Illuminate leaves these unwritten, the model gets a zero colour, which GatherLightsWith
  // skips as a black light.
  constexpr ::Vector kZero{0.0, 0.0, 0.0};
  ::Vector hostColour = kZero;
  ::Vector hostDirection = kZero;
  int64_t hitId = 0;
  const HostRayObject* const kept = vd_->op;
  vd_->op = nullptr;
  const bool reached =
      Illuminate(vd_, static_cast<const HostLight*>(light), &hostColour, &hostDirection,
                 ToHost(point), kZero, kZero, kZero, kZero,
                 ILLUMINATEFLAGS::SHADOW | ILLUMINATEFLAGS::DISABLESHADOWMAP_CORRECTION, &hitId,
                 RAYBIT::CURR_CUSTOM, false, nullptr);
  vd_->op = kept;
  colour = ToModel(hostColour);
  direction = ToModel(hostDirection);
  return reached;
}

void VolumeSampleAccess::SetColor(const scattering::Vector& colour) { vd_->col = ToHost(colour); }

void VolumeSampleAccess::SetTransparency(const scattering::Vector& transparency) {
  vd_->trans = ToHost(transparency);
}

}  // namespace atmosphere
