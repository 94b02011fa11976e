#include "optical_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_doubles.h"

namespace scattering {
namespace {

constexpr double kEarthKm = 6360.0;
constexpr double kMaxDouble = std::numeric_limits<double>::max();

AtmosphereModel PlanetOfRadiusKm(double radiusKm) {
  AtmosphereModel model{};
  model.radiusKm = radiusKm;
  return model;
}

// Composite Simpson rule with n (even) intervals.
template <typename F>
double Simpson(F f, double a, double b, int n) {
  const double h = (b - a) / n;
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
  return sum * h / 3.0;
}

// Distance from the centre after t km, exact geometry.
double RadiusAlong(double r, double mu, double t) {
  return std::sqrt(r * r + 2.0 * r * mu * t + t * t);
}

TEST(OpticalDepth, ReferenceValuesOverAnEarthSizedPlanet) {
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  EXPECT_NEAR(OpticalDepth(earth, 8.0, 6360.0, 1.0, 40.0), 7.922, 5e-4);
  EXPECT_NEAR(OpticalDepth(earth, 8.0, 6360.0, 0.0, 300.0), 230.737, 5e-4);
  EXPECT_NEAR(OpticalDepth(earth, 8.0, 6365.0, -0.05, 600.0), 666.733, 5e-4);
}

TEST(OpticalDepth, ZeroLengthIsExactlyZero) {
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  for (const double r : {6000.0, 6360.0, 6400.0, 1.0})
    for (const double mu : {-1.0, -0.3, -0.0, 0.0, 0.7, 1.0})
      EXPECT_EQ(OpticalDepth(earth, 8.0, r, mu, 0.0), 0.0) << "r " << r << " mu " << mu;
}

// The closed form against a fine Simpson integral of exp(-h / H), h from the exact geometry,
// over starts from the ground to a layer's top, upward, grazing and downward cosines and
// lengths from 1 to 600 km; paths that dip below the ground are left out. The closed form's
// largest relative error here is 2.73%, on short horizontal segments, where the rational fit
// of exp(x^2) erfc(x) is least accurate (near x = 0); the tolerance is 3%.
TEST(OpticalDepth, MatchesNumericalIntegralOfTheExactGeometryWithinThreePercent) {
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  int checked = 0;
  for (const double H : {8.0, 1.2})
    for (const double heightInScaleHeights : {0.0, 0.5, 2.0, 5.0})
      for (const double mu : {1.0, 0.5, 0.1, 0.02, 0.0, -0.02, -0.05, -0.1})
        for (const double s : {1.0, 10.0, 50.0, 200.0, 600.0}) {
          const double r = kEarthKm + heightInScaleHeights * H;
          const double tNearest = std::min(std::max(-r * mu, 0.0), s);
          if (RadiusAlong(r, mu, tNearest) < kEarthKm - 1e-9) continue;
          const auto density = [&](double t) {
            return std::exp(-(RadiusAlong(r, mu, t) - kEarthKm) / H);
          };
          const double reference = Simpson(density, 0.0, s, 20000);
          EXPECT_NEAR(OpticalDepth(earth, H, r, mu, s) / reference, 1.0, 0.03)
              << "H " << H << " r " << r << " mu " << mu << " s " << s;
          ++checked;
        }
  EXPECT_GT(checked, 250);
}

TEST(OpticalDepth, LayerWithoutPositiveScaleHeightLaysNoDepth) {
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  for (const double H : {0.0, -0.0, -1.2, -std::numeric_limits<double>::infinity()})
    for (const double mu : {-1.0, 0.0, 1.0})
      EXPECT_EQ(OpticalDepth(earth, H, 6361.0, mu, 50.0), 0.0);
}

// From the centre every path is radial: the density relative to the (clamped) start falls as
// exp(-t / H) whatever the direction, and its integral is H (1 - exp(-s / H)).
TEST(OpticalDepth, StartAtTheCentreIntegratesTheRadialColumn) {
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  for (const double mu : {-1.0, 0.0, 0.6, 1.0})
    for (const double s : {0.0, 4.0, 6400.0}) {
      const double reference = Simpson([](double t) { return std::exp(-t / 8.0); }, 0.0, s, 200000);
      EXPECT_NEAR(OpticalDepth(earth, 8.0, 0.0, mu, s), reference, 1e-9) << mu << " " << s;
    }
}

// Downward through the planet's body, on a 1500 km planet from 6 scale heights up: exp(f^2)
// leaves the double range once f^2 passes ln(max double) ~ 709.78 while the depth itself is
// still representable. Across that boundary the answer stays continuous; deeper it saturates
// at the largest finite double instead of becoming infinite or undefined.
TEST(OpticalDepth, PathThroughThePlanetBodyStaysFinite) {
  const AtmosphereModel planet = PlanetOfRadiusKm(1500.0);
  const double H = 1.0;
  const double r = 1506.0;
  const double boundaryMu = -std::sqrt(std::log(kMaxDouble) / (0.5 * r / H));
  const double below = OpticalDepth(planet, H, r, boundaryMu * (1.0 - 1e-7), 2.0 * r);
  const double beyond = OpticalDepth(planet, H, r, boundaryMu * (1.0 + 1e-7), 2.0 * r);
  ASSERT_TRUE(std::isfinite(below));
  ASSERT_TRUE(std::isfinite(beyond));
  EXPECT_GT(below, 1e300);
  EXPECT_NEAR(beyond / below, 1.0, 1e-3);

  EXPECT_EQ(OpticalDepth(planet, H, r, -1.0, 2.0 * r), kMaxDouble);
  // A segment that stops before the nearest point but far below its start: the end
  // exponential overflows.
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  EXPECT_EQ(OpticalDepth(earth, 1.2, 6365.0, -1.0, 6365.0 / 2.0), kMaxDouble);
}

// A start 840 scale heights above the ground has a start density below the double range, and
// its dip passes 70 km above the ground: the folded form keeps its small value.
TEST(OpticalDepth, HighStartWithDeepDipKeepsItsSmallValue) {
  const AtmosphereModel earth = PlanetOfRadiusKm(kEarthKm);
  const double depth = OpticalDepth(earth, 1.0, 7200.0, -0.45, 7000.0);
  EXPECT_TRUE(std::isfinite(depth));
  EXPECT_GT(depth, 0.0);
  EXPECT_LT(depth, 1e-30);
}

class TransmittanceTest : public testing::Test {
 protected:
  // 1 km per scene unit; planet radius 100, one layer H = 8 km whose shell has radius 140.
  AtmosphereModel unit_ = BuildModel(
      OneLayerSettings(100.0, 100.0, 8.0, {10.0, 20.0, 30.0}, {5.0, 0.0, 0.0}), nullptr, 0);
};

TEST_F(TransmittanceTest, SegmentsThatLayNoPathInAShellLetEverythingThrough) {
  const Vector up{0.0, 1.0, 0.0};
  struct Case {
    const char* name;
    Vector origin, dir;
    double tmin, tmax;
  };
  const Case cases[] = {
      {"miss", {150.0, 0.0, 0.0}, up, 0.0, 1000.0},
      {"tangent", {140.0, -10.0, 0.0}, up, 0.0, 1000.0},  // Q exactly 0
      {"far end at tmin", {0.0, 140.0, 0.0}, up, 0.0, 1000.0},
      {"behind the origin", {0.0, 150.0, 0.0}, up, 0.0, 1000.0},
      {"near end at tmax", {0.0, -150.0, 0.0}, up, 0.0, 10.0},
      {"zero length", {0.0, 120.0, 0.0}, up, 5.0, 5.0},
      {"empty interval", {0.0, 0.0, 0.0}, up, 50.0, 10.0},
  };
  for (const Case& c : cases) {
    const Vector T = Transmittance(unit_, c.origin, c.dir, c.tmin, c.tmax);
    EXPECT_EQ(T.x, 1.0) << c.name;
    EXPECT_EQ(T.y, 1.0) << c.name;
    EXPECT_EQ(T.z, 1.0) << c.name;
  }
  AtmosphereModel empty = unit_;
  empty.layerCount = 0;
  const Vector T = Transmittance(empty, {0.0, 0.0, 0.0}, up, 0.0, 1000.0);
  EXPECT_EQ(T.x + T.y + T.z, 3.0);
}

TEST(Transmittance, StraightUpThroughAnEarthLikeLayer) {
  const AtmosphereModel model =
      BuildModel(OneLayerSettings(100.0, 6360.0, 8.0, {5.8, 13.5, 33.1}), nullptr, 0);
  const Vector T = Transmittance(model, {0.0, 100.0, 0.0}, {0.0, 1.0, 0.0}, 0.0, 10.0);
  EXPECT_NEAR(T.x, 0.955, 5e-4);
  EXPECT_NEAR(T.y, 0.899, 5e-4);
  EXPECT_NEAR(T.z, 0.769, 5e-4);
}

// A scale height of 1e9 km makes the density ~1 along any short segment: Beer-Lambert,
// T = exp(-sigma_t L). The closed form overestimates the depth by at most 2.8% there (its fit
// near x = 0), so the optical thickness -ln T must lie within 3% of sigma_t L.
TEST(Transmittance, UniformLimitFollowsBeerLambert) {
  const Vector sigmaS{10.0, 20.0, 30.0};
  const Vector sigmaA{5.0, 0.0, 1.0};
  const AtmosphereModel model =
      BuildModel(OneLayerSettings(100.0, 6360.0, 1e9, sigmaS, sigmaA), nullptr, 0);
  const Vector origin{0.0, 100.2, 0.0};
  for (const Vector dir : {Vector{0.0, 1.0, 0.0}, Vector{1.0, 0.0, 0.0}, Vector{0.0, -1.0, 0.0},
                           Vector{0.6, 0.0, 0.8}})
    for (const double lengthKm : {1.0, 10.0, 100.0}) {
      const Vector T = Transmittance(model, origin, dir, 0.0, lengthKm * model.unitsPerKm);
      const double tau[3] = {-std::log(T.x), -std::log(T.y), -std::log(T.z)};
      const double sigmaT[3] = {sigmaS.x + sigmaA.x, sigmaS.y + sigmaA.y, sigmaS.z + sigmaA.z};
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(tau[c] / (sigmaT[c] * 0.001 * lengthKm), 1.0, 0.03) << lengthKm << " km";
    }
}

TEST(Transmittance, LayersCombineMultiplicatively) {
  const TableSettings both = NewMaterialSettings();
  TableSettings onlyA = both;
  onlyA.SetFloat(ATMOSPHERE_LAYER_B + LAYER_DENSITY, 0.0);
  TableSettings onlyB = both;
  onlyB.SetFloat(ATMOSPHERE_LAYER_A + LAYER_DENSITY, 0.0);
  const Vector origin{-300.0, 100.3, 0.0};
  const Vector dir{1.0, 0.0, 0.0};
  const Vector ab = Transmittance(BuildModel(both, nullptr, 0), origin, dir, 0.0, 600.0);
  const Vector a = Transmittance(BuildModel(onlyA, nullptr, 0), origin, dir, 0.0, 600.0);
  const Vector b = Transmittance(BuildModel(onlyB, nullptr, 0), origin, dir, 0.0, 600.0);
  EXPECT_LT(ab.z, 0.9);
  EXPECT_NEAR(ab.x, a.x * b.x, 1e-14);
  EXPECT_NEAR(ab.y, a.y * b.y, 1e-14);
  EXPECT_NEAR(ab.z, a.z * b.z, 1e-14);
}

// Straight through the planet (no ground test is made): the depth saturates, every channel
// with extinction goes to 0 and a layer without coefficients still lets everything through.
TEST(Transmittance, ThroughThePlanetBodyIsOpaqueYetFinite) {
  TableSettings settings = NewMaterialSettings();
  const Vector origin{0.0, -101.0, 0.0};
  const Vector up{0.0, 1.0, 0.0};
  const Vector T = Transmittance(BuildModel(settings, nullptr, 0), origin, up, 0.0, 202.0);
  EXPECT_EQ(T.x, 0.0);
  EXPECT_EQ(T.y, 0.0);
  EXPECT_EQ(T.z, 0.0);

  settings.SetFloat(ATMOSPHERE_DENSITY, 0.0);
  const Vector clear = Transmittance(BuildModel(settings, nullptr, 0), origin, up, 0.0, 202.0);
  EXPECT_EQ(clear.x, 1.0);
  EXPECT_EQ(clear.y, 1.0);
  EXPECT_EQ(clear.z, 1.0);
}

}  // namespace
}  // namespace scattering
