/*
 * Builds the render's light selection from the include list's object set. Room for every named
 * object is reserved first, then the renderer's lights are walked by ascending index, so the
 * selection keeps the renderer's light order.
 */
#include "light_selection.h"

#include "atmosphere.h"
#include "cinema/include_exclude.h"

namespace atmosphere {
namespace {

// The include/exclude library's own value for building the set of a light list.
constexpr int32_t kObjectSetFlags = -1;

}  // namespace

bool SelectLights(const BaseContainer& settings, const InitRenderRecord& irs,
                  core::BaseArray<scattering::LightHandle>& selection) {
  const HostIncludeList* list = settings.GetIncludeList(ATMOSPHERE_LIGHTS);
  if (list == nullptr || irs.vd == nullptr) return true;
  const IncludeObjectSet objects(list, irs.doc, kObjectSetFlags);
  if (!objects.IsValid()) return true;

  const int32_t named = objects.GetCount();
  // A set that names no object reserves nothing and matches no light. The selection then stays
  // empty, which the model reads as every light.
  if (named > 0 && !selection.EnsureCapacity(named)) return false;
  const int32_t lightCount = GetRenderLightCount(irs.vd);
  for (int32_t i = 0; i < lightCount; ++i) {
    const HostLight* light = GetRenderLight(irs.vd, i);
    if (objects.Contains(GetLightObject(light)) && !selection.Append(light)) return false;
  }
  return true;
}

}  // namespace atmosphere
