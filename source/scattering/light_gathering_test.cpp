#include "light_gathering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "phase.h"
#include "test_doubles.h"

namespace scattering {
namespace {

// Bitwise equality of every channel.
void ExpectSame(const Vector& actual, const Vector& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// Planet radius 100 units = 100 km, one Rayleigh layer H = 8 km, scattering (1, 2, 3) per km.
AtmosphereModel OneRayleighLayer() {
  return BuildModel(OneLayerSettings(100.0, 100.0, 8.0, {1000.0, 2000.0, 3000.0}), nullptr, 0);
}

const Vector kUp{0.0, 1.0, 0.0};
const Vector kSideways{1.0, 0.0, 0.0};

TEST(ScatteringAt, DensityFallsWithAltitudeAndIsOneAtAndBelowTheGround) {
  AtmosphereModel model = OneRayleighLayer();
  model.centerWorld = {5.0, -7.0, 2.0};
  struct Case {
    double altitudeKm, density;
  };
  // Nothing is cut off at the layer's top (40 km): the density is exp(-5) there.
  const Case cases[] = {{-30.0, 1.0},
                        {0.0, 1.0},
                        {4.0, std::exp(-0.5)},
                        {40.0, std::exp(-5.0)},
                        {80.0, std::exp(-10.0)}};
  const double sideways = RayleighPhase(0.0);
  for (const Case& c : cases) {
    const Vector P{5.0, -7.0 + 100.0 + c.altitudeKm, 2.0};
    const Vector w = ScatteringAt(model, P, kUp, kSideways);
    EXPECT_NEAR(w.x / (1.0 * sideways), c.density, 1e-12 * c.density) << c.altitudeKm;
    EXPECT_NEAR(w.z / (3.0 * sideways), c.density, 1e-12 * c.density) << c.altitudeKm;
  }
}

TEST(ScatteringAt, SumsTheLayersAndIgnoresAbsorption) {
  TableSettings settings = NewMaterialSettings();
  const AtmosphereModel both = BuildModel(settings, nullptr, 0);
  const Vector ground{0.0, 100.0, 0.0};
  const Vector V{0.0, 0.0, -1.0};
  const Vector L{0.0, 0.6, -0.8};
  const double mu = 0.8;
  // At the ground both densities are 1: the sum of scattering x phase weight.
  const Vector w = ScatteringAt(both, ground, V, L);
  EXPECT_DOUBLE_EQ(w.x, 0.0058 * RayleighPhase(mu) + 0.02 * CornetteShanksPhase(mu));
  EXPECT_DOUBLE_EQ(w.z, 0.0331 * RayleighPhase(mu) + 0.02 * CornetteShanksPhase(mu));

  settings.SetVector(ATMOSPHERE_LAYER_B + LAYER_ABSORPTION, {900.0, 0.0, -5.0});
  ExpectSame(ScatteringAt(BuildModel(settings, nullptr, 0), ground, V, L), w);
  settings.SetInt32(ATMOSPHERE_LAYER_B + LAYER_PHASE, 7);
  ExpectSame(ScatteringAt(BuildModel(settings, nullptr, 0), ground, V, L), w);

  AtmosphereModel none = both;
  none.layerCount = 0;
  ExpectSame(ScatteringAt(none, ground, V, L), {0.0, 0.0, 0.0});
}

// Three lights of the render, each a distinct handle; the double records the calls.
class GatherLightsTest : public testing::Test {
 protected:
  GatherLightsTest() {
    sample_.lights = {&lights_[0], &lights_[1], &lights_[2]};
    sample_.illuminate = [this](LightHandle light, const Vector&) {
      LightAnswer a;
      a.colour = colours_[static_cast<const int*>(light) - lights_];
      a.direction = {0.0, 0.0, 1.0};  // along the view ray: sideways to kUp
      return a;
    };
  }

  Vector Gather() { return GatherLights(model_, sample_, point_, kUp); }

  std::vector<LightHandle> Illuminated() const {
    std::vector<LightHandle> lights;
    for (const SampleCall& call : sample_.calls)
      if (call.kind == SampleCall::kIlluminatePoint) lights.push_back(call.light);
    return lights;
  }

  // What one light of colour c adds at the point.
  Vector ContributionOf(const Vector& c) const {
    const Vector w = ScatteringAt(model_, point_, kUp, {0.0, 0.0, -1.0});
    return {w.x * c.x, w.y * c.y, w.z * c.z};
  }

  const int lights_[3] = {0, 1, 2};
  Vector colours_[3] = {{1.0, 0.0, 0.0}, {0.0, 2.0, 0.0}, {0.0, 0.0, 4.0}};
  AtmosphereModel model_ = OneRayleighLayer();
  Vector point_{0.0, 103.0, 0.0};
  FakeSample sample_;
};

TEST_F(GatherLightsTest, WithoutSelectionVisitsEveryLightFromTheHighestIndex) {
  const Vector sum = Gather();
  ASSERT_EQ(sample_.calls.size(), 7u);
  EXPECT_EQ(sample_.calls[0].kind, SampleCall::kGetLightCount);
  for (int k = 0; k < 3; ++k) {
    const SampleCall& get = sample_.calls[1 + 2 * k];
    const SampleCall& lit = sample_.calls[2 + 2 * k];
    EXPECT_EQ(get.kind, SampleCall::kGetLight);
    EXPECT_EQ(get.index, 2 - k);
    EXPECT_EQ(lit.kind, SampleCall::kIlluminatePoint);
    EXPECT_EQ(lit.light, &lights_[2 - k]);
    ExpectSame(lit.point, point_);
  }
  EXPECT_DOUBLE_EQ(sum.x, ContributionOf(colours_[0]).x);
  EXPECT_DOUBLE_EQ(sum.y, ContributionOf(colours_[1]).y);
  EXPECT_DOUBLE_EQ(sum.z, ContributionOf(colours_[2]).z);
}

// Selection by identity: a light listed twice counts once, a handle the render does not have
// is never met, and a different light with the same content is not selected.
TEST_F(GatherLightsTest, SelectionPassesOnlyIdenticalHandles) {
  const int sameContentAsLight1 = 1;
  const LightHandle selection[] = {&lights_[2], &lights_[0], &lights_[2], &sameContentAsLight1};
  model_.lights = selection;
  model_.lightCount = 4;
  const Vector sum = Gather();
  EXPECT_EQ(Illuminated(), (std::vector<LightHandle>{&lights_[2], &lights_[0]}));
  EXPECT_EQ(sum.y, 0.0);
  EXPECT_DOUBLE_EQ(sum.x, ContributionOf(colours_[0]).x);
  EXPECT_DOUBLE_EQ(sum.z, ContributionOf(colours_[2]).z);

  // None of the selected lights is in the render: nothing, and no fallback to all lights.
  model_.lightCount = 1;
  model_.lights = &selection[3];
  sample_.calls.clear();
  ExpectSame(Gather(), {0.0, 0.0, 0.0});
  EXPECT_TRUE(Illuminated().empty());
}

TEST_F(GatherLightsTest, UnreachedAndBlackLightsAddNothingOthersAddUnclamped) {
  sample_.lights = {&lights_[0]};
  struct Case {
    Vector colour;
    bool reached;
    bool adds;
  };
  const Case cases[] = {
      {{5e-7, 5e-7, 5e-7}, true, false}, {{-9.9e-7, 9.9e-7, 0.0}, true, false},
      {{1e-6, 0.0, 0.0}, true, true},    {{0.0, 0.0, -1e-6}, true, true},
      {{-3.0, 2.0, 1.0}, true, true},    {{5.0, 5.0, 5.0}, false, false},
  };
  for (const Case& c : cases) {
    sample_.illuminate = [&](LightHandle, const Vector&) {
      return LightAnswer{c.reached, c.colour, {0.0, 0.0, 1.0}};
    };
    const Vector expected = c.adds ? ContributionOf(c.colour) : Vector{0.0, 0.0, 0.0};
    SCOPED_TRACE(testing::Message() << c.colour.x << " " << c.colour.y << " " << c.colour.z);
    ExpectSame(Gather(), expected);
  }
}

TEST_F(GatherLightsTest, RenderWithoutLightsAsksTheCountOnceAndNothingElse) {
  sample_.lights.clear();
  ExpectSame(Gather(), {0.0, 0.0, 0.0});
  ASSERT_EQ(sample_.calls.size(), 1u);
  EXPECT_EQ(sample_.calls[0].kind, SampleCall::kGetLightCount);
}

// The light direction that the illumination answers points from the light to the point. A
// light behind the eye shining along the view ray scatters forward: the Mie peak, mu = 1.
TEST(GatherLights, ForwardScatteringTowardTheEye) {
  AtmosphereModel model =
      BuildModel(OneLayerSettings(100.0, 100.0, 8.0, {1000.0, 1000.0, 1000.0}, {}, 1), nullptr, 0);
  const int light = 0;
  FakeSample sample;
  sample.lights = {&light};
  const Vector rayDirection{0.0, 0.0, 1.0};
  sample.answer = LightAnswer{true, {1.0, 1.0, 1.0}, rayDirection};
  const Vector ground{0.0, 100.0, 0.0};
  const Vector gathered = GatherLights(model, sample, ground, {0.0, 0.0, -1.0});
  EXPECT_DOUBLE_EQ(gathered.x, CornetteShanksPhase(1.0));
}

}  // namespace
}  // namespace scattering
