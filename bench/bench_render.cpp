// A full render of the planet seen from space (tests/scenes/planet_from_space.json, rendered
// at 640 x 480 pixels, a size at which the render threads have enough rows to share) through
// the loaded atmosphere module, with one render thread and with one per hardware thread.
// Reports the wall time per pixel; the speed-up is the ratio of the two.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "host.h"
#include "modules/plugin_factory.h"
#include "render/renderer.h"
#include "formats/scene_file.h"

namespace minihost {
namespace {

// The host with the built plug-ins and the scene, made once for every benchmark.
struct LoadedScene {
  LoadedScene() : host(QuietConfig()) {
    host.Modules().LoadPlugins(MINIHOST_BENCH_PLUGINS_DIR);
    document = LoadSceneFile(MINIHOST_BENCH_SCENES_DIR "/planet_from_space.json",
                             PluginMaterialFactory(host.Registry(), host.Materials()), error);
    if (document != nullptr) {
      document->renderSettings.width = kWidth;
      document->renderSettings.height = kHeight;
    }
  }
  static constexpr int32_t kWidth = 640;
  static constexpr int32_t kHeight = 480;
  static HostConfig QuietConfig() {
    HostConfig config;
    config.echoReports = false;
    return config;
  }

  Host host;
  LocatedError error;
  std::unique_ptr<HostDocument> document;
};

LoadedScene& Scene() {
  static LoadedScene scene;
  return scene;
}

void BM_RenderPlanet(benchmark::State& state) {
  LoadedScene& scene = Scene();
  if (scene.document == nullptr) {
    state.SkipWithError(scene.error.Line().c_str());
    return;
  }
  HostDocument& document = *scene.document;
  HostBitmap image(document.renderSettings.width, document.renderSettings.height);
  RenderOptions options;
  options.threads = static_cast<int32_t>(state.range(0));
  options.progress = ProgressDisplay::kNever;
  std::string error;
  for (auto _ : state) {
    if (!RenderDocument(document, image, options, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  const double pixels = static_cast<double>(image.Width()) * image.Height();
  state.counters["time_per_pixel"] = benchmark::Counter(
      pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int64_t HardwareThreads() {
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

BENCHMARK(BM_RenderPlanet)
    ->Arg(1)
    ->Arg(HardwareThreads())
    ->ArgName("threads")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace minihost

BENCHMARK_MAIN();
