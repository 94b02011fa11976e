// What the renderer holds for one render: its lights, its bodies with their materials, its
// thread count, and one worker per render thread. Sample records point back here through
// their renderer and hostPrivate fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_abi.h"
#include "model/document.h"

// A light of a render. Handles stay valid from render start to render end.
struct HostLight {
  const HostObject* object = nullptr;  // the light's scene object
  bool distant = false;                // distant: parallel light; else a point light
  HostVector colour{0, 0, 0};          // colour times brightness; no falloff with distance
  HostVector position{0, 0, 0};        // point light: world position, scene units
  HostVector towardLight{0, 0, 0};     // distant light: unit vector against its +Z axis
};

namespace minihost {

// A sphere of the render with its material (null: the default diffuse grey).
struct RenderBody {
  HostRayObject rayObject{};  // handed to hooks as the sample's object
  HostVector centre{0, 0, 0};
  double radius = 0.0;
  HostMaterial* material = nullptr;
  uint32_t volumeInfo = 0;  // the material's RenderInfo answer; 0 for diffuse

  bool IsPlugin() const { return material != nullptr && material->isPlugin; }
  bool IsTransparent() const { return IsPlugin() && (volumeInfo & VOLUMEINFO_TRANSPARENCY) != 0; }
  bool IsVolumetric() const {
    return IsTransparent() && (volumeInfo & VOLUMEINFO_VOLUMETRIC) != 0;
  }
};

struct RenderContext;

// Where a camera ray meets a transparent body: a surface crossing at distance start, or a
// volume segment [start, start + length] inside it.
struct WalkEvent {
  enum Kind { kSurface, kVolume } kind = kSurface;
  double start = 0.0;
  double length = 0.0;
  const RenderBody* body = nullptr;
};

// One render thread. Its event buffer is reused from ray to ray by that thread only.
struct RenderWorker {
  RenderContext* render = nullptr;
  int32_t threadIndex = 0;
  std::vector<WalkEvent> events;
};

struct RenderContext {
  HostDocument* document = nullptr;
  int32_t threadCount = 0;
  std::vector<HostMaterial*> plugins;  // the document's plug-in materials, in order
  std::vector<HostLight> lights;    // in document order; never resized during a render
  std::vector<RenderBody> bodies;   // in document order; never resized during a render
  HostVolumeData renderRecord{};    // the render-level record given to BeginRender
};

// Fills an empty render for document: its lights, its spheres with their materials (each
// plug-in material asked once for its RenderInfo) and the render-level record. Answers false
// when a plug-in material has no hooks.
bool PrepareRenderContext(HostDocument& document, int32_t threadCount, RenderContext& render,
                          std::string& error);

// A sample record of the render: colour (0, 0, 0), transparency (1, 1, 1), with renderer and
// hostPrivate naming the render and the worker (null for the render-level record).
HostVolumeData MakeSampleRecord(const RenderContext& render, void* worker, const HostRay& ray,
                                double dist, const HostRayObject* op);

}  // namespace minihost
