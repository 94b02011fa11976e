// The light selection of a render: the renderer's lights whose scene objects the material's
// include list names, in the renderer's light order.
#pragma once

#include "cinema/base_container.h"
#include "cinema/volume_data.h"
#include "core/base_array.h"
#include "scattering/value_types.h"

namespace atmosphere {

// Appends to selection (emptied by the caller) each light of the render, by ascending index,
// whose scene object the object set of the include list under ATMOSPHERE_LIGHTS holds. Room
// for the whole set is reserved in one step before the lights are tested. The selection
// stays empty, which means every light, when there is no list, no sample record in irs, no
// include/exclude library or no object set. False when the selection cannot get memory; the
// object set is released on every road.
bool SelectLights(const BaseContainer& settings, const InitRenderRecord& irs,
                  core::BaseArray<scattering::LightHandle>& selection);

}  // namespace atmosphere
