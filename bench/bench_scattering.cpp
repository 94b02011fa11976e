// Cost per call of the per-sample numerics at the settings a new material gets: 8 steps,
// intensity 10, a Rayleigh layer (H 8 km) and a Mie layer (H 1.2 km), one distant light whose
// illumination answers a constant colour. Two view rays:
//   limb    crosses the limb 0.3 units (19 km) above the ground, from outside the atmosphere
//           to the far side of the object's sphere, the sun high above;
//   ground  from a camera 0.01 units (0.6 km) above the ground toward the horizon, under a
//           sun 5 degrees above it.
// Beside each sample, its floor: exactly the exp, sqrt and pow calls that the straightforward
// form of the sample (plain_sample.h) makes for it, on the same arguments, timed alone. The
// last lines give each sample's cost as a ratio to its floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "optical_depth.h"
#include "plain_sample.h"
#include "sample_path.h"
#include "test_doubles.h"

namespace scattering {
namespace {

// The renderer of the bench: a fixed ray and one light that reaches every point.
class BenchSample final : public SampleAccess {
 public:
  Vector origin, direction;
  double segmentEnd = 0.0;
  Vector lightDirection;  // from the light toward the point
  Vector colour, transparency;

  void GetRay(Vector& o, Vector& d) const override {
    o = origin;
    d = direction;
  }
  double GetSegmentEnd() const override { return segmentEnd; }
  bool GetObjectMatrix(Matrix&) const override { return false; }
  int32_t GetLightCount() const override { return 1; }
  LightHandle GetLight(int32_t) const override { return this; }
  bool IlluminatePoint(LightHandle, const Vector&, Vector& c, Vector& d) override {
    c = {1.0, 1.0, 1.0};
    d = lightDirection;
    return true;
  }
  void SetColor(const Vector& c) override { colour = c; }
  void SetTransparency(const Vector& t) override { transparency = t; }
};

enum class ViewRay { kLimb, kGround };

struct Scene {
  explicit Scene(ViewRay ray) {
    if (ray == ViewRay::kLimb) {
      sample.origin = {-300.0, 100.3, 0.0};
      sample.direction = {1.0, 0.0, 0.0};
      sample.segmentEnd = 600.0;
      sample.lightDirection = {0.0, -0.6, 0.8};
    } else {
      const double elevation = 5.0 * 3.141592653589793 / 180.0;
      sample.origin = {0.0, 100.01, 0.0};
      sample.direction = {1.0, 0.0, 0.0};
      sample.segmentEnd = 1000.0;
      sample.lightDirection = {-0.5 * std::cos(elevation), -std::sin(elevation),
                               -std::sqrt(0.75) * std::cos(elevation)};
    }
  }

  AtmosphereModel model = BuildModel(NewMaterialSettings(), nullptr, 0);
  BenchSample sample;
};

// The arguments of every exp, sqrt and pow call of one sample in the straightforward form.
struct MathCalls {
  std::vector<double> exp, sqrt;
  std::vector<std::pair<double, double>> pow;
};

MathCalls* g_recorded = nullptr;

struct RecordingMath {
  static double Exp(double x) {
    g_recorded->exp.push_back(x);
    return std::exp(x);
  }
  static double Sqrt(double x) {
    g_recorded->sqrt.push_back(x);
    return std::sqrt(x);
  }
  static double Pow(double x, double y) {
    g_recorded->pow.emplace_back(x, y);
    return std::pow(x, y);
  }
};

enum class SampleKind { kVolumetric, kTransmittance };

MathCalls RecordMathCalls(ViewRay ray, SampleKind kind) {
  Scene scene(ray);
  MathCalls calls;
  g_recorded = &calls;
  if (kind == SampleKind::kVolumetric) {
    plain::SampleVolumetric<RecordingMath>(scene.model, scene.sample);
  } else {
    plain::SampleTransmittance<RecordingMath>(scene.model, scene.sample);
  }
  g_recorded = nullptr;
  return calls;
}

void BM_OpticalDepth(benchmark::State& state) {
  const Scene scene(ViewRay::kLimb);
  double mu = -0.05;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mu);
    benchmark::DoNotOptimize(OpticalDepth(scene.model, 8.0, 6365.0, mu, 600.0));
  }
}
BENCHMARK(BM_OpticalDepth);

void BM_Transmittance(benchmark::State& state) {
  const Scene scene(ViewRay::kLimb);
  double tmax = scene.sample.segmentEnd;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tmax);
    benchmark::DoNotOptimize(
        Transmittance(scene.model, scene.sample.origin, scene.sample.direction, 0.0, tmax));
  }
}
BENCHMARK(BM_Transmittance);

void BM_SampleTransmittance(benchmark::State& state, ViewRay ray) {
  Scene scene(ray);
  for (auto _ : state) {
    SampleTransmittanceWith(scene.model, scene.sample);
    benchmark::DoNotOptimize(scene.sample.transparency);
  }
}
BENCHMARK_CAPTURE(BM_SampleTransmittance, limb, ViewRay::kLimb);
BENCHMARK_CAPTURE(BM_SampleTransmittance, ground, ViewRay::kGround);

void BM_SampleVolumetric(benchmark::State& state, ViewRay ray) {
  Scene scene(ray);
  for (auto _ : state) {
    SampleVolumetricWith(scene.model, scene.sample);
    benchmark::DoNotOptimize(scene.sample.colour);
  }
}
BENCHMARK_CAPTURE(BM_SampleVolumetric, limb, ViewRay::kLimb);
BENCHMARK_CAPTURE(BM_SampleVolumetric, ground, ViewRay::kGround);

// The floor: each recorded call once per iteration, its result kept so that none is dropped.
void TimeMathCalls(benchmark::State& state, const MathCalls& calls) {
  for (auto _ : state) {
    for (const double x : calls.exp) benchmark::DoNotOptimize(std::exp(x));
    for (const double x : calls.sqrt) benchmark::DoNotOptimize(std::sqrt(x));
    for (const auto& [x, y] : calls.pow) benchmark::DoNotOptimize(std::pow(x, y));
    benchmark::ClobberMemory();
  }
  state.counters["exp"] = static_cast<double>(calls.exp.size());
  state.counters["sqrt"] = static_cast<double>(calls.sqrt.size());
  state.counters["pow"] = static_cast<double>(calls.pow.size());
}

void BM_FloorOfSampleTransmittance(benchmark::State& state, ViewRay ray) {
  TimeMathCalls(state, RecordMathCalls(ray, SampleKind::kTransmittance));
}
BENCHMARK_CAPTURE(BM_FloorOfSampleTransmittance, limb, ViewRay::kLimb);
BENCHMARK_CAPTURE(BM_FloorOfSampleTransmittance, ground, ViewRay::kGround);

void BM_FloorOfSampleVolumetric(benchmark::State& state, ViewRay ray) {
  TimeMathCalls(state, RecordMathCalls(ray, SampleKind::kVolumetric));
}
BENCHMARK_CAPTURE(BM_FloorOfSampleVolumetric, limb, ViewRay::kLimb);
BENCHMARK_CAPTURE(BM_FloorOfSampleVolumetric, ground, ViewRay::kGround);

// The console report, then each sample's time over its floor's (medians when repeated).
class FloorRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name.empty() || run.aggregate_name == "median") {
        times_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::string floorPrefix = "BM_FloorOf";
    for (const auto& [name, floorTime] : times_) {
      if (name.compare(0, floorPrefix.size(), floorPrefix) != 0) continue;
      const std::string sample = "BM_" + name.substr(floorPrefix.size());
      const auto found = times_.find(sample);
      if (found == times_.end() || !(floorTime > 0.0)) continue;
      std::printf("%-32s %.2f x its floor\n", sample.c_str(), found->second / floorTime);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace scattering

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scattering::FloorRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
