#include "render/render_context.h"

namespace minihost {

HostVolumeData MakeSampleRecord(const RenderContext& render, void* worker, const HostRay& ray,
                                double dist, const HostRayObject* op) {
  HostVolumeData vd{};
  vd.col = {0, 0, 0};
  vd.trans = {1, 1, 1};
  vd.ray = ray;
  vd.dist = dist;
  vd.op = op;
  vd.renderer = const_cast<RenderContext*>(&render);
  vd.hostPrivate = worker;
  return vd;
}

}  // namespace minihost
