// Render threads sample concurrently, each with its own model copy, all borrowing one light
// selection: the results are those of one thread, bit for bit.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "test_doubles.h"
#include "view_ray.h"

namespace scattering {
namespace {

struct SampleResult {
  Vector colour;
  Vector transparency;
};

// One model copy per thread, each on its own cache line.
struct alignas(64) ThreadModel {
  AtmosphereModel model;
};

class SampleRun {
 public:
  explicit SampleRun(const int (&lights)[3]) {
    sample_.record = false;
    sample_.lights = {&lights[0], &lights[1], &lights[2]};
    sample_.hasObject = true;
    sample_.objectMatrix = {{}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  }

  // Sample i: the object moves along x and the rays sweep the limb.
  std::vector<SampleResult> Run(AtmosphereModel& model, int count) {
    std::vector<SampleResult> results;
    for (int i = 0; i < count; ++i) {
      sample_.objectMatrix.offset = {0.5 * i, 0.0, 0.0};
      sample_.origin = {-300.0, 99.5 + 0.02 * i, 0.0};
      sample_.direction = {1.0, 0.0, 0.0};
      sample_.segmentEnd = 600.0;
      SampleVolumetric(model, sample_);
      results.push_back({sample_.colour, sample_.transparency});
    }
    return results;
  }

 private:
  FakeSample sample_;
};

bool SameBits(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TEST(ThreadedSampling, OwnModelCopiesGiveTheSingleThreadResults) {
  constexpr int kThreads = 4;
  constexpr int kSamples = 64;
  const int lights[3] = {0, 1, 2};
  const LightHandle selection[2] = {&lights[0], &lights[2]};
  const AtmosphereModel built = BuildModel(NewMaterialSettings(), selection, 2);

  AtmosphereModel serialModel = built;
  const std::vector<SampleResult> expected = SampleRun(lights).Run(serialModel, kSamples);

  ThreadModel copies[kThreads];
  std::vector<SampleResult> results[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    copies[t].model = built;
    threads.emplace_back([&, t] { results[t] = SampleRun(lights).Run(copies[t].model, kSamples); });
  }
  for (std::thread& thread : threads) thread.join();

  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(results[t].size(), expected.size());
    for (int i = 0; i < kSamples; ++i) {
      EXPECT_TRUE(SameBits(results[t][i].colour, expected[i].colour)) << t << " " << i;
      EXPECT_TRUE(SameBits(results[t][i].transparency, expected[i].transparency)) << t << " " << i;
    }
  }
  EXPECT_GT(expected[kSamples / 2].colour.z, 0.0);
}

}  // namespace
}  // namespace scattering
