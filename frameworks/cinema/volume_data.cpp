#include "cinema/volume_data.h"

#include "core/host_api.h"

namespace {

const HostRenderTable& Renderer() { return *core::RequireHostApi().render; }

}  // namespace

int32_t GetRenderThreadCount(const VolumeData* vd) { return Renderer().ThreadCount(vd); }

int32_t GetRenderThreadIndex(const VolumeData* vd) { return Renderer().ThreadIndex(vd); }

int32_t GetRenderLightCount(const VolumeData* vd) { return Renderer().LightCount(vd); }

const HostLight* GetRenderLight(const VolumeData* vd, int32_t index) {
  return Renderer().LightByIndex(vd, index);
}

const HostObject* GetLightObject(const HostLight* light) { return Renderer().LightObject(light); }

bool Illuminate(VolumeData* vd, const HostLight* light, Vector* colour, Vector* direction,
                const Vector& point, const Vector& v0, const Vector& v1, const Vector& v2,
                const Vector& v3, ILLUMINATEFLAGS flags, int64_t* hitId, RAYBIT rayBits,
                bool cosine, void* extra) {
  return Renderer().Illuminate(vd, light, colour, direction, &point, &v0, &v1, &v2, &v3,
                               static_cast<uint32_t>(flags), hitId,
                               static_cast<uint32_t>(rayBits), cosine, extra);
}
