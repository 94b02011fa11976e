#include "view_ray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "optical_depth.h"
#include "phase.h"
#include "test_doubles.h"

namespace scattering {
namespace {

const Vector kUp{0.0, 1.0, 0.0};
const Vector kDown{0.0, -1.0, 0.0};
const Vector kRight{1.0, 0.0, 0.0};

void ExpectSame(const Vector& actual, const Vector& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// A new material's settings (planet 100 units = 6360 km, outer shell 40 km above it, 8 steps,
// intensity 10) and one light that reaches every point, shining straight down.
class SampleVolumetricTest : public testing::Test {
 protected:
  SampleVolumetricTest() { sample_.lights = {&light_}; }

  double OuterRadius() const { return model_.radiusUnits + model_.maxTopKm * model_.unitsPerKm; }

  void Sample(const Vector& origin, const Vector& direction, double segmentEnd) {
    sample_.origin = origin;
    sample_.direction = direction;
    sample_.segmentEnd = segmentEnd;
    sample_.calls.clear();
    sample_.illuminateCount = 0;
    SampleVolumetric(model_, sample_);
  }

  // Ray distances of the points at which the light was asked to illuminate.
  std::vector<double> IlluminatedDistances() const {
    std::vector<double> t;
    for (const SampleCall& call : sample_.calls) {
      if (call.kind != SampleCall::kIlluminatePoint) continue;
      const Vector& p = call.point;
      const Vector& o = sample_.origin;
      const Vector& d = sample_.direction;
      t.push_back((p.x - o.x) * d.x + (p.y - o.y) * d.y + (p.z - o.z) * d.z);
    }
    return t;
  }

  const int light_ = 0;
  AtmosphereModel model_ = BuildModel(NewMaterialSettings(), nullptr, 0);
  FakeSample sample_;
};

TEST_F(SampleVolumetricTest, RaysThatMissTheShellGetNoColourAndFullTransparency) {
  const double R = OuterRadius();
  struct Case {
    const char* name;
    Vector origin, direction;
    double segmentEnd;
  };
  const Case cases[] = {
      {"passes beside (disc < 0)", {0.0, 200.0, 0.0}, kRight, 1000.0},
      {"shell behind the origin", {0.0, 200.0, 0.0}, kUp, 1000.0},
      {"leaving from the shell (far = 0)", {0.0, R, 0.0}, kUp, 1000.0},
      {"ends before the shell", {0.0, -300.0, 0.0}, kUp, 10.0},
      {"ends on the shell (near = e)", {0.0, -300.0, 0.0}, kUp, 300.0 - R},
      {"zero length outside", {0.0, -300.0, 0.0}, kUp, 0.0},
  };
  for (const Case& c : cases) {
    Sample(c.origin, c.direction, c.segmentEnd);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sample_.illuminateCount, 0);
    ExpectSame(sample_.colour, {0.0, 0.0, 0.0});
    ExpectSame(sample_.transparency, {1.0, 1.0, 1.0});
  }
}

// The integration runs over the part of [0, e] inside the outer shell, at the midpoints of
// 8 equal steps.
TEST_F(SampleVolumetricTest, IntegratesOverTheSegmentClippedToTheShell) {
  const double R = OuterRadius();
  const double y = 100.2;
  const double halfChord = std::sqrt(R * R - y * y);
  struct Case {
    const char* name;
    Vector origin, direction;
    double segmentEnd, t0, t1;
  };
  const Case cases[] = {
      {"inside, ends inside", {0.0, y, 0.0}, kRight, 0.5, 0.0, 0.5},
      {"inside, leaves the shell", {0.0, y, 0.0}, kRight, 1000.0, 0.0, halfChord},
      {"enters and leaves", {-300.0, y, 0.0}, kRight, 1000.0, 300.0 - halfChord, 300.0 + halfChord},
      {"enters, ends inside", {-300.0, y, 0.0}, kRight, 300.0, 300.0 - halfChord, 300.0},
      {"starts on the shell inward (near = 0)", {0.0, R, 0.0}, kDown, 1.0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    Sample(c.origin, c.direction, c.segmentEnd);
    SCOPED_TRACE(c.name);
    const std::vector<double> t = IlluminatedDistances();
    ASSERT_EQ(t.size(), 8u);
    const double dt = (c.t1 - c.t0) / 8.0;
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(t[k], c.t0 + (k + 0.5) * dt, 1e-9) << k;
    EXPECT_GT(sample_.colour.z, 0.0);
    EXPECT_LT(sample_.transparency.z, 1.0);
  }
}

TEST_F(SampleVolumetricTest, ZeroLengthSegmentInsideEvaluatesAtTheOriginAndAddsNothing) {
  const Vector origin{0.0, 100.2, 0.0};
  Sample(origin, kRight, 0.0);
  ASSERT_EQ(sample_.illuminateCount, 8);
  for (const SampleCall& call : sample_.calls)
    if (call.kind == SampleCall::kIlluminatePoint) ExpectSame(call.point, origin);
  ExpectSame(sample_.colour, {0.0, 0.0, 0.0});
  ExpectSame(sample_.transparency, {1.0, 1.0, 1.0});
}

TEST_F(SampleVolumetricTest, PlanetCentreFollowsTheObjectBeingRendered) {
  model_.centerLocal = {1.0, 2.0, 3.0};
  sample_.hasObject = true;
  sample_.objectMatrix = {{500.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}, {0.0, 0.0, 2.0}};
  const Vector moved{498.0, 1.0, 6.0};
  // Just above the moved planet: far from the atmosphere around the centre unmoved.
  const Vector origin{498.0, 101.2, 6.0};
  Sample(origin, kRight, 1.0);
  ExpectSame(model_.centerWorld, moved);
  EXPECT_GT(sample_.colour.z, 0.0);
  EXPECT_LT(sample_.transparency.z, 1.0);
  const Vector transparencyHere = sample_.transparency;

  sample_.transparencySet = false;
  SampleTransmittance(model_, sample_);
  ExpectSame(model_.centerWorld, moved);
  ExpectSame(sample_.transparency, transparencyHere);

  // No object: the centre is the material's own, whatever an earlier sample made of it.
  sample_.hasObject = false;
  Sample(origin, kRight, 1.0);
  ExpectSame(model_.centerWorld, model_.centerLocal);
  ExpectSame(sample_.colour, {0.0, 0.0, 0.0});
}

TEST_F(SampleVolumetricTest, ColourScalesWithIntensityUnclamped) {
  const Vector origin{0.0, 100.2, 0.0};
  Sample(origin, kRight, 2.0);
  const Vector bright = sample_.colour;
  const Vector transparency = sample_.transparency;
  model_.intensity = -model_.intensity;
  Sample(origin, kRight, 2.0);
  ExpectSame(sample_.colour, {-bright.x, -bright.y, -bright.z});
  ExpectSame(sample_.transparency, transparency);
}

// N steps cost N illuminations per light; fewer than 2 steps are taken as 2.
TEST_F(SampleVolumetricTest, StepCountSetsTheNumberOfRadianceEvaluations) {
  const int other = 1;
  sample_.lights = {&light_, &other};
  const Vector origin{0.0, 100.2, 0.0};
  model_.steps = 2;
  Sample(origin, kRight, 2.0);
  const Vector twoSteps = sample_.colour;
  for (const int32_t steps : {-5, 0, 1, 2, 3, 8, 33}) {
    model_.steps = steps;
    Sample(origin, kRight, 2.0);
    EXPECT_EQ(sample_.illuminateCount, 2 * std::max(steps, 2)) << steps;
    EXPECT_TRUE(std::isfinite(sample_.colour.x)) << steps;
    if (steps < 2) ExpectSame(sample_.colour, twoSteps);
  }
}

TEST_F(SampleVolumetricTest, TransparencyCoversTheWholeSegment) {
  const Vector origin{-300.0, 100.2, 0.0};
  Sample(origin, kRight, 1000.0);
  ExpectSame(sample_.transparency, Transmittance(model_, origin, kRight, 0.0, 1000.0));

  FakeSample transmittanceOnly = sample_;
  transmittanceOnly.colourSet = false;
  SampleTransmittance(model_, transmittanceOnly);
  EXPECT_FALSE(transmittanceOnly.colourSet);
  ExpectSame(transmittanceOnly.transparency, sample_.transparency);
  EXPECT_EQ(transmittanceOnly.illuminateCount, sample_.illuminateCount);
}

// A thin uniform layer (scale height 1e7 km: density 1 to 1e-6 near the ground) lit from
// the side by one light of colour C that reaches every point. Single scattering then has the
// closed form I C sigma_s p(0) (1 - exp(-sigma_t l)) / sigma_t over l km. The layer is thin
// (sigma_t l < 0.03), so the closed-form transmittance's 2.8% excess in optical depth moves
// the answer by less than 0.05%; the tolerance is 1e-3 relative.
TEST(SampleVolumetric, ThinUniformLayerMatchesSingleScatteringInClosedForm) {
  const Vector sigmaS{0.1, 0.2, 0.3};  // per 1000 km
  const Vector sigmaA{0.1, 0.1, 0.1};
  TableSettings settings = OneLayerSettings(100.0, 6360.0, 1e7, sigmaS, sigmaA);
  settings.SetFloat(ATMOSPHERE_INTENSITY, 10.0).SetInt32(ATMOSPHERE_STEPS, 8);
  AtmosphereModel model = BuildModel(settings, nullptr, 0);
  const int light = 0;
  const Vector C{2.0, 3.0, 4.0};
  FakeSample sample;
  sample.lights = {&light};
  sample.answer = LightAnswer{true, C, {0.0, 0.0, 1.0}};  // across the ray: mu = 0
  sample.origin = {0.0, 100.01, 0.0};
  sample.direction = kRight;
  sample.segmentEnd = 1.0;  // 63.6 km
  SampleVolumetric(model, sample);

  const double l = 63.6;
  const double s[3] = {sigmaS.x * 1e-3, sigmaS.y * 1e-3, sigmaS.z * 1e-3};
  const double a[3] = {sigmaA.x * 1e-3, sigmaA.y * 1e-3, sigmaA.z * 1e-3};
  const double c[3] = {C.x, C.y, C.z};
  const double colour[3] = {sample.colour.x, sample.colour.y, sample.colour.z};
  const double transparency[3] = {sample.transparency.x, sample.transparency.y,
                                  sample.transparency.z};
  for (int k = 0; k < 3; ++k) {
    const double sigmaT = s[k] + a[k];
    const double expected =
        10.0 * c[k] * s[k] * RayleighPhase(0.0) * -std::expm1(-sigmaT * l) / sigmaT;
    EXPECT_NEAR(colour[k] / expected, 1.0, 1e-3) << k;
    EXPECT_NEAR(-std::log(transparency[k]) / (sigmaT * l), 1.0, 0.03) << k;
  }
}

// Radiance linear in the ray distance is integrated exactly for every step count. Fixture:
// a segment inside the planet (density 1) through a layer whose absorption cancels its
// scattering (transmittance exactly 1), lit across the ray by a light whose colour is the
// distance t: the radiance is t sigma_s p(0).
TEST(IntegrateSegment, LinearRadianceIsIntegratedExactly) {
  const AtmosphereModel model = BuildModel(
      OneLayerSettings(100.0, 100.0, 8.0, {1000.0, 1000.0, 1000.0}, {-1000.0, -1000.0, -1000.0}),
      nullptr, 0);
  const int light = 0;
  FakeSample sample;
  sample.lights = {&light};
  const Vector origin{0.0, 10.0, 0.0};
  double offset = 0.0;
  sample.illuminate = [&](LightHandle, const Vector& P) {
    const double t = P.x - origin.x + offset;
    return LightAnswer{true, {t, 1.0, -t}, {0.0, 0.0, 1.0}};
  };
  const ViewRayContext context{model, origin, kRight, sample};
  const double w = RayleighPhase(0.0);
  // Values 0 at t0 = 0 and 1 at t1 = 1; with 4 steps the samples are 0.125 ... 0.875.
  const Vector four = IntegrateSegment(context, 0.0, 1.0, 4);
  EXPECT_NEAR(four.x / w, 0.5, 1e-15);
  for (const int32_t steps : {2, 3, 4, 7, 16}) {
    offset = 3.0;  // radiance 3 + t over [0.5, 2]: integral 4.5 + 1.875
    const Vector v = IntegrateSegment(context, 0.5, 2.0, steps);
    EXPECT_NEAR(v.x / w, 6.375, 1e-13) << steps;
    EXPECT_NEAR(v.y / w, 1.5, 1e-14) << steps;
    EXPECT_NEAR(v.z / w, -6.375, 1e-13) << steps;
  }
}

// Without a positive planet radius in both units (and finite ratios between them) there is
// no scale for the atmosphere: every sample shows none, colour 0 and transparency 1.
TEST(SampleVolumetric, PlanetWithoutPositiveRadiusShowsNoAtmosphere) {
  const double radii[][2] = {{0.0, 6360.0},    {100.0, 0.0},      {0.0, 0.0},
                             {-100.0, 6360.0}, {-100.0, -6360.0}, {1e-300, 1e300}};
  const int light = 0;
  for (const auto& radius : radii) {
    TableSettings settings = NewMaterialSettings();
    settings.SetFloat(ATMOSPHERE_RADIUS, radius[0]).SetFloat(ATMOSPHERE_RADIUS_KM, radius[1]);
    AtmosphereModel model = BuildModel(settings, nullptr, 0);
    FakeSample sample;
    sample.lights = {&light};
    sample.origin = {-300.0, 0.0, 0.0};
    sample.direction = kRight;
    sample.segmentEnd = 600.0;
    SampleVolumetric(model, sample);
    SCOPED_TRACE(testing::Message() << radius[0] << " units, " << radius[1] << " km");
    EXPECT_EQ(sample.illuminateCount, 0);
    ExpectSame(sample.colour, {0.0, 0.0, 0.0});
    ExpectSame(sample.transparency, {1.0, 1.0, 1.0});
    sample.transparency = {};
    SampleTransmittance(model, sample);
    ExpectSame(sample.transparency, {1.0, 1.0, 1.0});
  }
}

// Whatever the settings hold, no sample writes an infinite or undefined colour or
// transparency: settings without meaning and settings beyond every sound range, each over
// rays inside the shell, through the limb, through the planet's body and its centre, from the
// centre, of zero and of unbounded length.
TEST(SampleVolumetric, NoSettingsMakeASampleWriteANonFiniteValue) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int32_t A = ATMOSPHERE_LAYER_A;
  const int32_t B = ATMOSPHERE_LAYER_B;
  struct Case {
    const char* name;
    std::function<void(TableSettings&)> edit;
  };
  const Case cases[] = {
      {"defaults", [](TableSettings&) {}},
      {"radius 0", [](TableSettings& s) { s.SetFloat(ATMOSPHERE_RADIUS, 0.0); }},
      {"radius km 0", [](TableSettings& s) { s.SetFloat(ATMOSPHERE_RADIUS_KM, 0.0); }},
      {"radius infinite", [=](TableSettings& s) { s.SetFloat(ATMOSPHERE_RADIUS, inf); }},
      {"scale height 0", [](TableSettings& s) { s.SetFloat(A + LAYER_SCALE_HEIGHT, 0.0); }},
      {"scale heights negative",
       [](TableSettings& s) {
         s.SetFloat(A + LAYER_SCALE_HEIGHT, -8.0).SetFloat(B + LAYER_SCALE_HEIGHT, -1.2);
       }},
      {"scale height tiny", [](TableSettings& s) { s.SetFloat(B + LAYER_SCALE_HEIGHT, 1e-300); }},
      {"scale height huge", [](TableSettings& s) { s.SetFloat(B + LAYER_SCALE_HEIGHT, 1e300); }},
      {"steps 0", [](TableSettings& s) { s.SetInt32(ATMOSPHERE_STEPS, 0); }},
      {"steps negative", [](TableSettings& s) { s.SetInt32(ATMOSPHERE_STEPS, -7); }},
      {"intensity infinite", [=](TableSettings& s) { s.SetFloat(ATMOSPHERE_INTENSITY, inf); }},
      {"intensity undefined", [=](TableSettings& s) { s.SetFloat(ATMOSPHERE_INTENSITY, nan); }},
      {"intensity huge", [](TableSettings& s) { s.SetFloat(ATMOSPHERE_INTENSITY, 1e308); }},
      {"density infinite", [=](TableSettings& s) { s.SetFloat(ATMOSPHERE_DENSITY, inf); }},
      {"density negative", [](TableSettings& s) { s.SetFloat(ATMOSPHERE_DENSITY, -1e5); }},
      {"layer factor undefined", [=](TableSettings& s) { s.SetFloat(A + LAYER_DENSITY, nan); }},
      {"scattering huge",
       [](TableSettings& s) {
         s.SetVector(A + LAYER_SCATTERING, {1e308, 1e308, 1e308});
       }},
      {"absorption of mixed infinities",
       [=](TableSettings& s) {
         s.SetVector(B + LAYER_ABSORPTION, {inf, -inf, nan});
       }},
      {"centre far away",
       [](TableSettings& s) {
         s.SetVector(ATMOSPHERE_CENTER, {1e200, 0, 0});
       }},
      {"centre undefined",
       [=](TableSettings& s) {
         s.SetVector(ATMOSPHERE_CENTER, {nan, 0, 0});
       }},
  };
  struct Ray {
    Vector origin, direction;
    double segmentEnd;
  };
  const Ray rays[] = {
      {{0.0, 100.2, 0.0}, kRight, 1.0}, {{-300.0, 100.2, 0.0}, kRight, 1000.0},
      {{0.0, -300.0, 0.0}, kUp, 600.0}, {{0.0, 0.0, 0.0}, kRight, 50.0},
      {{0.0, 100.2, 0.0}, kRight, 0.0}, {{0.0, 100.2, 0.0}, kRight, inf},
  };
  const int light = 0;
  const auto finite = [](const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  for (const Case& c : cases) {
    TableSettings settings = NewMaterialSettings();
    c.edit(settings);
    AtmosphereModel model = BuildModel(settings, nullptr, 0);
    for (const Ray& ray : rays) {
      FakeSample sample;
      sample.lights = {&light};
      sample.answer.colour = {1e3, 1e3, 1e3};
      sample.origin = ray.origin;
      sample.direction = ray.direction;
      sample.segmentEnd = ray.segmentEnd;
      SampleVolumetric(model, sample);
      EXPECT_TRUE(finite(sample.colour) && finite(sample.transparency))
          << c.name << ", ray from y " << ray.origin.y << " to " << ray.segmentEnd;
      sample.transparency = {nan, nan, nan};
      SampleTransmittance(model, sample);
      EXPECT_TRUE(finite(sample.transparency)) << c.name << " (transmittance only)";
    }
  }
}

}  // namespace
}  // namespace scattering
