// The renderer's function table (HostRenderTable) over sample records.
#pragma once

#include "host_abi.h"
#include "render/render_context.h"

namespace minihost {

// ThreadCount: the thread count of the record's render; with a null record (or one that names
// no render), that of the render being prepared on the calling thread, else 0.
// ThreadIndex: the index of the worker that the record names; 0 for a record that names none
// (the render-level record).
// LightCount and LightByIndex: the render's lights in document order; null for an index out of
// range. LightObject: the light's scene object.
// Illuminate: IlluminatePoint with shadows when flags hold ILLUMINATEFLAGS_SHADOW; the four
// vectors, hitId, rayBits, cosine and extra are not used. Answers false with zero outputs when
// the light, an output or the point is null, or no render is found.
const HostRenderTable* RenderTable();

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
