// The renderer's answers about a render to the code shading its samples: what the render
// table hands modules (tables/render_table.cpp), as plain functions.
#pragma once

#include <cstdint>

#include "host_abi.h"
#include "render/render_context.h"

namespace minihost {

// The thread count of the record's render; with a null record (or one that names no render),
// that of the render being prepared on the calling thread, else 0.
int32_t RenderThreadCount(const HostVolumeData* vd);
// The index of the worker that the record names; 0 for a record that names none (the
// render-level record).
int32_t RenderThreadIndex(const HostVolumeData* vd);
// The render's lights in document order; null for an index out of range.
int32_t RenderLightCount(const HostVolumeData* vd);
const HostLight* RenderLight(const HostVolumeData* vd, int32_t index);
// The light's scene object.
const HostObject* LightObjectOf(const HostLight* light);
// IlluminatePoint with shadows when shadow is set. Answers false with zero outputs when the
// light, an output or the point is null, or no render is found.
bool IlluminateSample(HostVolumeData* vd, const HostLight* light, HostVector* colour,
                      HostVector* direction, const HostVector* point, bool shadow);

// Makes render the render being prepared on the calling thread for the guard's lifetime.
class PreparingRenderScope {
 public:
  explicit PreparingRenderScope(const RenderContext* render);
  ~PreparingRenderScope();
  PreparingRenderScope(const PreparingRenderScope&) = delete;
  PreparingRenderScope& operator=(const PreparingRenderScope&) = delete;

 private:
  const RenderContext* previous_;
};

}  // namespace minihost
