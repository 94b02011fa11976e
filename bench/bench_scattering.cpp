// Cost per call of the per-sample numerics at the settings a new material gets: 8 steps,
// intensity 10, a Rayleigh layer (H 8 km) and a Mie layer (H 1.2 km), one light whose
// illumination answers a constant colour. The view ray crosses the limb 0.3 units (19 km)
// above the ground, from outside the atmosphere to the far side of the object's sphere.
#include <benchmark/benchmark.h>

#include <cmath>

#include "optical_depth.h"
#include "test_doubles.h"
#include "view_ray.h"

namespace scattering {
namespace {

struct Scene {
  Scene() {
    sample.record = false;
    sample.lights = {&light};
    sample.answer = LightAnswer{true, {1.0, 1.0, 1.0}, {0.0, -0.6, 0.8}};
    sample.origin = origin;
    sample.direction = direction;
    sample.segmentEnd = segmentEnd;
  }

  const int light = 0;
  AtmosphereModel model = BuildModel(NewMaterialSettings(), nullptr, 0);
  Vector origin{-300.0, 100.3, 0.0};
  Vector direction{1.0, 0.0, 0.0};
  double segmentEnd = 600.0;
  FakeSample sample;
};

void BM_OpticalDepth(benchmark::State& state) {
  const Scene scene;
  double mu = -0.05;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mu);
    benchmark::DoNotOptimize(OpticalDepth(scene.model, 8.0, 6365.0, mu, 600.0));
  }
}
BENCHMARK(BM_OpticalDepth);

void BM_Transmittance(benchmark::State& state) {
  const Scene scene;
  double tmax = scene.segmentEnd;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tmax);
    benchmark::DoNotOptimize(Transmittance(scene.model, scene.origin, scene.direction, 0.0, tmax));
  }
}
BENCHMARK(BM_Transmittance);

void BM_SampleTransmittance(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    SampleTransmittance(scene.model, scene.sample);
    benchmark::DoNotOptimize(scene.sample.transparency);
  }
}
BENCHMARK(BM_SampleTransmittance);

void BM_SampleVolumetric(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    SampleVolumetric(scene.model, scene.sample);
    benchmark::DoNotOptimize(scene.sample.colour);
  }
}
BENCHMARK(BM_SampleVolumetric);

}  // namespace
}  // namespace scattering

BENCHMARK_MAIN();
