#include "render/renderer.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "render/ray_walk.h"
#include "render/render_context.h"
#include "render/render_table.h"

namespace minihost {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Rays from the camera through pixel centres: +X of the camera to the right, +Y up.
struct CameraRays {
  HostVector origin, forward, right, up;
  double halfWidth = 0.0;   // tan(fov / 2): the image plane at distance 1 spans +-halfWidth
  double halfHeight = 0.0;  // halfWidth * height / width
  int32_t width = 0, height = 0;

  CameraRays(const HostObject& camera, int32_t imageWidth, int32_t imageHeight) {
    const HostMatrix mg = camera.GlobalMatrix();
    origin = mg.off;
    right = Normalized(mg.v1);
    up = Normalized(mg.v2);
    forward = Normalized(mg.v3);
    width = imageWidth;
    height = imageHeight;
    halfWidth = std::tan(camera.horizontalFovDegrees * kRadiansPerDegree * 0.5);
    halfHeight = width > 0 ? halfWidth * height / width : 0.0;
  }

  HostRay Through(int32_t x, int32_t y) const {
    const double sx = ((x + 0.5) * 2.0 / width - 1.0) * halfWidth;
    const double sy = (1.0 - (y + 0.5) * 2.0 / height) * halfHeight;
    return {origin, Normalized(forward + right * sx + up * sy)};
  }
};

void BuildLights(RenderContext& render) {
  for (const auto& object : render.document->Objects()) {
    if (!object->IsLight()) continue;
    const HostMatrix mg = object->GlobalMatrix();
    HostLight light;
    light.object = object.get();
    light.distant = object->kind == ObjectKind::kDistantLight;
    light.colour = object->color * object->brightness;
    light.position = mg.off;
    light.towardLight = -Normalized(mg.v3);
    render.lights.push_back(light);
  }
}

void BuildBodies(RenderContext& render, const std::unordered_map<const HostMaterial*, uint32_t>& infos) {
  for (const auto& object : render.document->Objects()) {
    if (object->kind != ObjectKind::kSphere) continue;
    RenderBody body;
    body.rayObject = {object.get(), object->GlobalMatrix()};
    body.centre = body.rayObject.mg.off;
    body.radius = object->radius;
    body.material = object->TextureMaterial();
    const auto info = infos.find(body.material);
    body.volumeInfo = info != infos.end() ? info->second : 0u;
    render.bodies.push_back(body);
  }
}

void RenderRows(RenderWorker& worker, const CameraRays& camera, HostBitmap& bitmap,
                std::atomic<int32_t>& nextRow, RenderProgress& progress) {
  for (int32_t y = nextRow.fetch_add(1); y < bitmap.Height(); y = nextRow.fetch_add(1)) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      bitmap.SetPixel(x, y, TraceCameraRay(worker, camera.Through(x, y)));
    }
    progress.RowDone();
  }
}

// Runs one worker per thread over the rows; answers false when the workers cannot be set up
// or a thread cannot start (the workers that did start still finish the image).
bool RunWorkers(RenderContext& render, const CameraRays& camera, HostBitmap& bitmap,
                ProgressDisplay display, std::string& error) {
  std::vector<RenderWorker> workers;
  std::vector<std::thread> threads;
  std::atomic<int32_t> nextRow{0};
  RenderProgress progress(bitmap.Height(), display);
  bool started = true;
  try {
    const auto count = static_cast<size_t>(render.threadCount);
    workers.resize(count);
    threads.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      RenderWorker& worker = workers[i];
      worker.render = &render;
      worker.threadIndex = static_cast<int32_t>(i);
      worker.events.reserve(3 * render.bodies.size());  // the most a ray can meet
      threads.emplace_back(RenderRows, std::ref(worker), std::cref(camera), std::ref(bitmap),
                           std::ref(nextRow), std::ref(progress));
    }
  } catch (const std::exception& e) {
    error = "cannot start the render threads (" + std::string(e.what()) + ")";
    started = false;
  }
  for (std::thread& thread : threads) thread.join();
  progress.Finish();
  return started;
}

// Everything of RenderDocument but its guard against exceptions of the preparation; after
// the first BeginRender nothing throws.
bool RenderPrepared(HostDocument& document, HostBitmap& bitmap, const RenderOptions& options,
                    std::string& error) {
  const HostObject* camera = document.SceneCamera();
  if (camera == nullptr) {
    error = "the document has no camera";
    return false;
  }
  std::vector<HostMaterial*> plugins;
  for (const auto& material : document.Materials()) {
    if (material->kind != MaterialKind::kPlugin) continue;
    if (material->hooks == nullptr) {
      error = "material \"" + material->name + "\" has no plug-in implementation";
      return false;
    }
    plugins.push_back(material.get());
  }

  RenderContext render;
  render.document = &document;
  render.threadCount = options.threads > 0 ? options.threads : document.renderSettings.ResolvedThreadCount();
  const CameraRays rays(*camera, bitmap.Width(), bitmap.Height());
  render.renderRecord = MakeSampleRecord(render, nullptr, {rays.origin, rays.forward}, 0.0, nullptr);
  const PreparingRenderScope preparing(&render);

  BuildLights(render);
  std::unordered_map<const HostMaterial*, uint32_t> infos;
  for (HostMaterial* material : plugins) infos[material] = material->hooks->RenderInfo(material);
  BuildBodies(render, infos);

  const HostInitRenderRecord irs{&render.renderRecord, &document};
  size_t begun = 0;
  bool ok = true;
  for (; begun < plugins.size(); ++begun) {
    HostMaterial* material = plugins[begun];
    const int32_t answer = material->hooks->BeginRender(material, &irs);
    if (answer != INITRENDERRESULT_OK) {
      error = "material \"" + material->name + "\" failed to begin the render (code " +
              std::to_string(answer) + ")";
      ok = false;
      break;
    }
  }
  if (ok) ok = RunWorkers(render, rays, bitmap, options.progress, error);
  for (size_t i = 0; i < begun; ++i) plugins[i]->hooks->EndRender(plugins[i]);
  return ok;
}

}  // namespace

bool RenderDocument(HostDocument& document, HostBitmap& bitmap, const RenderOptions& options,
                    std::string& error) {
  try {
    return RenderPrepared(document, bitmap, options, error);
  } catch (const std::exception& e) {  // memory ran out while the render was prepared
    error = std::string("cannot prepare the render (") + e.what() + ")";
    return false;
  }
}

}  // namespace minihost
