/*
 * Answers a plug-in's render-table calls from the sample record it passes in. The record's
 * renderer field leads to the RenderContext and its hostPrivate field to the RenderWorker. A call
 * with a null record, or one that names no render, falls back to the render registered on the
 * calling thread by PreparingRenderScope, so thread and light queries also work while a render is
 * still being prepared.
 */
#include "render/render_table.h"

#include "core/table_guard.h"
#include "render/illumination.h"

namespace minihost {

namespace {

// Thread-local, so preparing a render on one thread never shows through to another thread's
// fallback.
thread_local const RenderContext* tPreparingRender = nullptr;

const RenderContext* RenderOf(const HostVolumeData* vd) {
  if (vd != nullptr && vd->renderer != nullptr) return static_cast<const RenderContext*>(vd->renderer);
  return tPreparingRender;
}

int32_t ThreadCount(const HostVolumeData* vd) {
  const RenderContext* render = RenderOf(vd);
  return render != nullptr ? render->threadCount : 0;
}

int32_t ThreadIndex(const HostVolumeData* vd) {
  if (vd == nullptr || vd->hostPrivate == nullptr) return 0;
  // hostPrivate must point to a RenderWorker; MakeSampleRecord stores the worker there for every
  // per-ray record.
  return static_cast<const RenderWorker*>(vd->hostPrivate)->threadIndex;
}

int32_t LightCount(const HostVolumeData* vd) {
  const RenderContext* render = RenderOf(vd);
  return render != nullptr ? static_cast<int32_t>(render->lights.size()) : 0;
}

const HostLight* LightByIndex(const HostVolumeData* vd, int32_t index) {
  const RenderContext* render = RenderOf(vd);
  // The index is checked against both ends before it is converted to size_t, so negative values
  // cannot wrap into range.
  if (render == nullptr || index < 0 || static_cast<size_t>(index) >= render->lights.size()) {
    return nullptr;
  }
  return &render->lights[static_cast<size_t>(index)];
}

const HostObject* LightObject(const HostLight* light) {
  return light != nullptr ? light->object : nullptr;
}

bool Illuminate(HostVolumeData* vd, const HostLight* light, HostVector* colour,
                HostVector* direction, const HostVector* point, const HostVector*,
                const HostVector*, const HostVector*, const HostVector*, uint32_t flags,
                int64_t*, uint32_t, bool, void*) {
  // Outputs are zeroed before any check, so a caller sees zero colour and direction whenever false
  // is returned.
  if (colour != nullptr) *colour = {0, 0, 0};
  if (direction != nullptr) *direction = {0, 0, 0};
  const RenderContext* render = RenderOf(vd);
  if (render == nullptr || light == nullptr || colour == nullptr || direction == nullptr ||
      point == nullptr) {
    return false;
  }
  return IlluminatePoint(*render, vd, *light, *point, (flags & ILLUMINATEFLAGS_SHADOW) != 0,
                         *colour, *direction);
}

const HostRenderTable kTable = {NoThrow<ThreadCount>,  NoThrow<ThreadIndex>,
                                NoThrow<LightCount>,   NoThrow<LightByIndex>,
                                NoThrow<LightObject>,  NoThrow<Illuminate>};

}  // namespace

const HostRenderTable* RenderTable() { return &kTable; }

PreparingRenderScope::PreparingRenderScope(const RenderContext* render)
    : previous_(tPreparingRender) {
  tPreparingRender = render;
}

PreparingRenderScope::~PreparingRenderScope() { tPreparingRender = previous_; }

}  // namespace minihost
