// The per-sample path allocates nothing: a counting global operator new in this test binary
// watches SampleVolumetric and SampleTransmittance.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "test_doubles.h"
#include "view_ray.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC, once it inlines these replacements into callers, takes the malloc/free pair for a
// mismatch of new and free; the pair is consistent, since both replacements are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace scattering {
namespace {

TEST(SamplePath, AllocatesNothing) {
  const int lights[3] = {0, 1, 2};
  const LightHandle selection[2] = {&lights[0], &lights[2]};
  AtmosphereModel model = BuildModel(NewMaterialSettings(), selection, 2);
  FakeSample sample;
  sample.record = false;
  sample.lights = {&lights[0], &lights[1], &lights[2]};
  sample.hasObject = true;
  sample.objectMatrix = {{1.0, 2.0, 3.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  sample.origin = {-300.0, 102.2, 3.0};
  sample.direction = {1.0, 0.0, 0.0};
  sample.segmentEnd = 600.0;

  const long before = g_allocations.load();
  for (int i = 0; i < 4; ++i) {
    SampleVolumetric(model, sample);
    SampleTransmittance(model, sample);
    sample.origin.y += 0.1;
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(sample.colour.z, 0.0);  // the samples did integrate

  // The counter sees an allocation when there is one.
  ::operator delete(::operator new(16));
  EXPECT_EQ(g_allocations.load() - before, 1);
}

}  // namespace
}  // namespace scattering
