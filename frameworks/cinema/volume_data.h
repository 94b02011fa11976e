// VolumeData: the renderer's volume-sample record, and thin helpers over the renderer's
// operations that are asked with one. None of them allocates or locks; they may be called
// from every render thread at once.
#pragma once

#include <cstdint>

#include "cinema/enums.h"
#include "cinema/vector.h"
#include "host_abi.h"

using VolumeData = HostVolumeData;
// What a material's render start receives: the render's sample record (or null), its document.
using InitRenderRecord = HostInitRenderRecord;

// The render's thread count; vd may be null.
int32_t GetRenderThreadCount(const VolumeData* vd);
// The calling render thread's index, 0 to the thread count - 1.
int32_t GetRenderThreadIndex(const VolumeData* vd);
// The lights of the render, by index 0 to GetRenderLightCount - 1.
int32_t GetRenderLightCount(const VolumeData* vd);
const HostLight* GetRenderLight(const VolumeData* vd, int32_t index);
// The scene object a renderer light belongs to.
const HostObject* GetLightObject(const HostLight* light);

// The renderer's illumination of point by one light: colour and direction of the light that
// arrives there; answers whether it arrives. The zero vectors v0 to v3, hitId, rayBits,
// cosine and extra are handed to the renderer unchanged, for its own use.
bool Illuminate(VolumeData* vd, const HostLight* light, Vector* colour, Vector* direction,
                const Vector& point, const Vector& v0, const Vector& v1, const Vector& v2,
                const Vector& v3, ILLUMINATEFLAGS flags, int64_t* hitId, RAYBIT rayBits,
                bool cosine, void* extra);

// The host's table of renderer operations.
const HostRenderTable& GetRenderTable();

// The renderer's operations asked with one sample record, for code that asks many of them per
// sample: the host's table is looked up once, when this is made, and every call is inline.
class SampleRenderer {
 public:
  explicit SampleRenderer(VolumeData* vd) : table_(&GetRenderTable()), vd_(vd) {}

  int32_t ThreadIndex() const { return table_->ThreadIndex(vd_); }
  int32_t LightCount() const { return table_->LightCount(vd_); }
  const HostLight* Light(int32_t index) const { return table_->LightByIndex(vd_, index); }
  // As the free Illuminate above.
  bool Illuminate(const HostLight* light, Vector* colour, Vector* direction, const Vector& point,
                  const Vector& v0, const Vector& v1, const Vector& v2, const Vector& v3,
                  ILLUMINATEFLAGS flags, int64_t* hitId, RAYBIT rayBits, bool cosine,
                  void* extra) const {
    return table_->Illuminate(vd_, light, colour, direction, &point, &v0, &v1, &v2, &v3,
                              static_cast<uint32_t>(flags), hitId,
                              static_cast<uint32_t>(rayBits), cosine, extra);
  }

 private:
  const HostRenderTable* table_;
  VolumeData* vd_;
};
