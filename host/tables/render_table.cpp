// The renderer's function table over sample records: the answers of render/sample_queries.h;
// Illuminate traces shadows when flags hold ILLUMINATEFLAGS_SHADOW, and its four vectors,
// hitId, rayBits, cosine and extra are not used.
#include "render/sample_queries.h"
#include "tables/table_guard.h"
#include "tables/tables.h"

namespace minihost {

namespace {

bool Illuminate(HostVolumeData* vd, const HostLight* light, HostVector* colour,
                HostVector* direction, const HostVector* point, const HostVector*,
                const HostVector*, const HostVector*, const HostVector*, uint32_t flags,
                int64_t*, uint32_t, bool, void*) {
  return IlluminateSample(vd, light, colour, direction, point,
                          (flags & ILLUMINATEFLAGS_SHADOW) != 0);
}

}  // namespace

const HostRenderTable kRenderTable = {NoThrow<RenderThreadCount>, NoThrow<RenderThreadIndex>,
                                      NoThrow<RenderLightCount>,  NoThrow<RenderLight>,
                                      NoThrow<LightObjectOf>,     NoThrow<Illuminate>};

}  // namespace minihost
