/*
 * Answers a render's questions for shading code. Each query finds the render through the sample
 * record's renderer pointer, or else through a thread-local render set by PreparingRenderScope.
 * With neither, counts answer 0 and pointers answer null. The worker index comes separately from
 * the record's hostPrivate pointer.
 */
#include "render/sample_queries.h"

#include "render/illumination.h"

namespace minihost {

namespace {

// Thread-local, so a render prepared on one thread is invisible to others. Nested scopes restore
// the outer value through previous_.
thread_local const RenderContext* tPreparingRender = nullptr;

const RenderContext* RenderOf(const HostVolumeData* vd) {
  if (vd != nullptr && vd->renderer != nullptr) return static_cast<const RenderContext*>(vd->renderer);
  return tPreparingRender;
}

}  // namespace

int32_t RenderThreadCount(const HostVolumeData* vd) {
  const RenderContext* render = RenderOf(vd);
  return render != nullptr ? render->threadCount : 0;
}

int32_t RenderThreadIndex(const HostVolumeData* vd) {
  // Only worker records carry hostPrivate; the render-level record has none and answers 0.
  if (vd == nullptr || vd->hostPrivate == nullptr) return 0;
  return static_cast<const RenderWorker*>(vd->hostPrivate)->threadIndex;
}

int32_t RenderLightCount(const HostVolumeData* vd) {
  const RenderContext* render = RenderOf(vd);
  return render != nullptr ? static_cast<int32_t>(render->lights.size()) : 0;
}

const HostLight* RenderLight(const HostVolumeData* vd, int32_t index) {
  const RenderContext* render = RenderOf(vd);
  // Rejects negative indexes as well as those at or past the light count.
  if (render == nullptr || index < 0 || static_cast<size_t>(index) >= render->lights.size()) {
    return nullptr;
  }
  return &render->lights[static_cast<size_t>(index)];
}

const HostObject* LightObjectOf(const HostLight* light) {
  return light != nullptr ? light->object : nullptr;
}

bool IlluminateSample(HostVolumeData* vd, const HostLight* light, HostVector* colour,
                      HostVector* direction, const HostVector* point, bool shadow) {
  // Outputs are zeroed first, so every false answer leaves zero colour and direction behind.
  if (colour != nullptr) *colour = {0, 0, 0};
  if (direction != nullptr) *direction = {0, 0, 0};
  const RenderContext* render = RenderOf(vd);
  if (render == nullptr || light == nullptr || colour == nullptr || direction == nullptr ||
      point == nullptr) {
    return false;
  }
  return IlluminatePoint(*render, vd, *light, *point, shadow, *colour, *direction);
}

PreparingRenderScope::PreparingRenderScope(const RenderContext* render)
    : previous_(tPreparingRender) {
  tPreparingRender = render;
}

PreparingRenderScope::~PreparingRenderScope() { tPreparingRender = previous_; }

}  // namespace minihost
