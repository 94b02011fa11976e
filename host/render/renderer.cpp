/*
 * Renders the scene camera's view of a document into a bitmap. RenderDocument turns any
 * std::exception from RenderPrepared into a one-line error. RenderPrepared finds the camera and
 * builds a RenderContext while a PreparingRenderScope marks it as this thread's render being
 * prepared. It then calls BeginRender on each plug-in material in order, runs the workers, and
 * calls EndRender on exactly those whose BeginRender succeeded. RunWorkers starts
 * render.threadCount threads on RenderRows. These share one atomic row counter and one progress
 * object, and each traces one CameraRays ray per pixel.
 */
#include "render/renderer.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "base/caught_exceptions.h"
#include "render/ray_walk.h"
#include "render/render_context.h"
#include "render/sample_queries.h"

namespace minihost {

namespace {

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
    // A zero width would divide by zero, so halfHeight falls back to 0 and that degenerate camera
    // is kept finite.
    halfHeight = width > 0 ? halfWidth * height / width : 0.0;
  }

  HostRay Through(int32_t x, int32_t y) const {
    // Maps pixel centres to [-1, 1] across the width. With width 4, x = 0 gives (0.5 * 2 / 4 - 1)
    // = -0.75 and x = 3 gives +0.75, both times halfWidth.
    const double sx = ((x + 0.5) * 2.0 / width - 1.0) * halfWidth;
    // Flipped so row 0 is the top of the image: y = 0 of height 4 gives +0.75 * halfHeight, which
    // points up along +Y.
    const double sy = (1.0 - (y + 0.5) * 2.0 / height) * halfHeight;
    return {origin, Normalized(forward + right * sx + up * sy)};
  }
};

void RenderRows(RenderWorker& worker, const CameraRays& camera, HostBitmap& bitmap,
                std::atomic<int32_t>& nextRow, RenderProgress& progress) {
  // fetch_add hands each row index to exactly one thread, so no two workers write the same row.
  // Each thread leaves once it draws an index at or past the height, so the counter overshoots by
  // one per thread.
  for (int32_t y = nextRow.fetch_add(1); y < bitmap.Height(); y = nextRow.fetch_add(1)) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      bitmap.SetPixel(x, y, TraceCameraRay(worker, camera.Through(x, y)));
    }
    // Called concurrently from every worker thread once per finished row.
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
    // The workers are sized once, before any thread starts, because each thread holds a reference
    // into this vector and a later reallocation would move them.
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
  } catch (const std::bad_alloc&) {
    CountCaught(true);
    error = "out of memory while starting the render threads";
    started = false;
  } catch (const std::exception& e) {
    error = "cannot start the render threads (" + std::string(e.what()) + ")";
    started = false;
  }
  // Every thread that did start is joined even after a throw. The threads reference workers,
  // nextRow and progress on this frame, and destroying a joinable std::thread terminates the
  // program.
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
  RenderContext render;
  // A positive thread count in the options wins; 0 or less defers to the document's render
  // settings.
  const int32_t threads = options.threads > 0 ? options.threads : document.renderSettings.ResolvedThreadCount();
  // The scope lives until this function returns, so it covers preparation, BeginRender, the
  // workers and EndRender. Queries with a null record in that span find this render; the previous
  // value is restored on exit.
  const PreparingRenderScope preparing(&render);
  if (!PrepareRenderContext(document, threads, render, error)) return false;
  const CameraRays rays(*camera, bitmap.Width(), bitmap.Height());
  const std::vector<HostMaterial*>& plugins = render.plugins;

  const HostInitRenderRecord irs{&render.renderRecord, &document};
  // Counts the materials whose BeginRender answered OK. If the second of three fails, begun stays
  // 1 and only the first gets EndRender.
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
  // Workers run only if every BeginRender succeeded.
  if (ok) ok = RunWorkers(render, rays, bitmap, options.progress, error);
  // EndRender runs for the begun materials whether or not the workers started, so a failed thread
  // start still closes every material.
  for (size_t i = 0; i < begun; ++i) plugins[i]->hooks->EndRender(plugins[i]);
  return ok;
}

}  // namespace

bool RenderDocument(HostDocument& document, HostBitmap& bitmap, const RenderOptions& options,
                    std::string& error) {
  try {
    return RenderPrepared(document, bitmap, options, error);
  } catch (const std::bad_alloc&) {
    CountCaught(true);
    error = "out of memory while preparing the render";
    return false;
  } catch (const std::exception& e) {
    error = std::string("cannot prepare the render (") + e.what() + ")";
    return false;
  }
}

}  // namespace minihost
