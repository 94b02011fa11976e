/*
 * Fills a RenderContext before rendering and builds the blank sample records that hooks receive.
 * Preparation first checks that every plug-in material has hooks, then collects lights and spheres
 * in document order. Each plug-in material's RenderInfo is asked exactly once, and its answer is
 * copied into every body that uses it. A failure returns before any light or body is added.
 */
#include "render/render_context.h"

#include <unordered_map>

namespace minihost {

namespace {

void AddLights(RenderContext& render) {
  for (const auto& object : render.document->Objects()) {
    if (!object->IsLight()) continue;
    const HostMatrix mg = object->GlobalMatrix();
    HostLight light;
    light.object = object.get();
    light.distant = object->kind == ObjectKind::kDistantLight;
    // The colour is premultiplied by brightness here, so lighting code needs no separate
    // brightness factor.
    light.colour = object->color * object->brightness;
    light.position = mg.off;
    // A light shines along its +Z axis, so the vector toward it is the negated, normalised Z
    // column of its global matrix.
    light.towardLight = -Normalized(mg.v3);
    render.lights.push_back(light);
  }
}

void AddBodies(RenderContext& render, const std::unordered_map<const HostMaterial*, uint32_t>& infos) {
  for (const auto& object : render.document->Objects()) {
    if (object->kind != ObjectKind::kSphere) continue;
    RenderBody body;
    body.rayObject = {object.get(), object->GlobalMatrix()};
    body.centre = body.rayObject.mg.off;
    body.radius = object->radius;
    body.material = object->TextureMaterial();
    // Diffuse materials and a null material are absent from the map, so their bodies get
    // volumeInfo 0 and never count as transparent.
    const auto info = infos.find(body.material);
    body.volumeInfo = info != infos.end() ? info->second : 0u;
    render.bodies.push_back(body);
  }
}

}  // namespace

bool PrepareRenderContext(HostDocument& document, int32_t threadCount, RenderContext& render,
                          std::string& error) {
  render.document = &document;
  render.threadCount = threadCount;
  // The render-level record carries no worker, so ThreadIndex reports 0 for it; its ray runs from
  // the origin along +Z.
  render.renderRecord = MakeSampleRecord(render, nullptr, {{0, 0, 0}, {0, 0, 1}}, 0.0, nullptr);
  for (const auto& material : document.Materials()) {
    if (!material->isPlugin) continue;
    // The renderer relies on this check: later code calls hooks without testing them for null.
    if (material->hooks == nullptr) {
      error = "material \"" + material->name + "\" has no plug-in implementation";
      return false;
    }
    render.plugins.push_back(material.get());
  }
  AddLights(render);
  std::unordered_map<const HostMaterial*, uint32_t> infos;
  for (HostMaterial* material : render.plugins) infos[material] = material->hooks->RenderInfo(material);
  AddBodies(render, infos);
  return true;
}

HostVolumeData MakeSampleRecord(const RenderContext& render, void* worker, const HostRay& ray,
                                double dist, const HostRayObject* op) {
  HostVolumeData vd{};
  vd.col = {0, 0, 0};
  vd.trans = {1, 1, 1};
  vd.ray = ray;
  vd.dist = dist;
  vd.op = op;
  // The record's renderer field is untyped, so constness is cast away here and restored when the
  // render table reads it back.
  vd.renderer = const_cast<RenderContext*>(&render);
  vd.hostPrivate = worker;
  return vd;
}

}  // namespace minihost
