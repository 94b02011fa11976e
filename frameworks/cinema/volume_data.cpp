/*
 * Free functions that look up the renderer table through the kept host root on every call and
 * forward to it. Illuminate builds a one-off SampleRenderer, which passes the vectors by address
 * and the flag sets as unsigned integers.
 */
#include "cinema/volume_data.h"

#include "core/host_api.h"

// Dereferences the root without a null check; only debug builds assert, through RequireHostApi,
// when no root is kept.
const HostRenderTable& GetRenderTable() { return *core::RequireHostApi().render; }

int32_t GetRenderThreadCount(const VolumeData* vd) { return GetRenderTable().ThreadCount(vd); }

int32_t GetRenderThreadIndex(const VolumeData* vd) { return GetRenderTable().ThreadIndex(vd); }

int32_t GetRenderLightCount(const VolumeData* vd) { return GetRenderTable().LightCount(vd); }

const HostLight* GetRenderLight(const VolumeData* vd, int32_t index) {
  return GetRenderTable().LightByIndex(vd, index);
}

const HostObject* GetLightObject(const HostLight* light) { return GetRenderTable().LightObject(light); }

bool Illuminate(VolumeData* vd, const HostLight* light, Vector* colour, Vector* direction,
                const Vector& point, const Vector& v0, const Vector& v1, const Vector& v2,
                const Vector& v3, ILLUMINATEFLAGS flags, int64_t* hitId, RAYBIT rayBits,
                bool cosine, void* extra) {
  return SampleRenderer(vd).Illuminate(light, colour, direction, point, v0, v1, v2, v3, flags,
                                       hitId, rayBits, cosine, extra);
}
