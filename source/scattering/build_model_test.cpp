/*
 * Checks BuildModel against a TableSettings table: fallbacks for absent ids, values stored
 * unbounded, coefficient scaling, layer dropping and packing, maxTopKm and the borrowed selection.
 * Comparisons are exact, so each expected number is the double that the same arithmetic yields.
 * The table's record of read ids lets a test count what BuildModel asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "atmosphere_model.h"
#include "settings_keys.h"
#include "test_doubles.h"

namespace scattering {
namespace {

constexpr int32_t A = ATMOSPHERE_LAYER_A;
constexpr int32_t B = ATMOSPHERE_LAYER_B;

// Exact per-component equality, so a difference in the last bit fails.
void ExpectVectorEq(const Vector& actual, const Vector& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

TEST(BuildModel, EmptySettingsGiveTheModelsOwnFallbacks) {
  const TableSettings settings;
  const AtmosphereModel m = BuildModel(settings, nullptr, 0);
  EXPECT_EQ(m.radiusUnits, 100.0);
  EXPECT_EQ(m.radiusKm, 6360.0);
  // 6360.0 / 100.0 is correctly rounded from exactly 63.6, so it equals the literal.
  EXPECT_EQ(m.kmPerUnit, 63.6);
  EXPECT_EQ(m.unitsPerKm, 100.0 / 6360.0);
  ExpectVectorEq(m.centerLocal, {0.0, 0.0, 0.0});
  ExpectVectorEq(m.centerWorld, {0.0, 0.0, 0.0});
  EXPECT_EQ(m.intensity, 1.0);
  EXPECT_EQ(m.steps, 10);
  // An absent layer density reads as 1.0, which is positive, so both slots are filled.
  ASSERT_EQ(m.layerCount, 2);
  for (const ScatteringLayer& layer : m.layers) {
    EXPECT_EQ(layer.scaleHeight, 8.0);
    EXPECT_EQ(layer.negInvScaleHeight, -0.125);
    EXPECT_EQ(layer.phase, 0);
    ExpectVectorEq(layer.scattering, {5.8 * 0.001, 13.5 * 0.001, 33.1 * 0.001});
    ExpectVectorEq(layer.absorption, {0.0, 0.0, 0.0});
    EXPECT_EQ(layer.topKm, 40.0);
  }
  EXPECT_EQ(m.maxTopKm, 40.0);
  EXPECT_EQ(m.lights, nullptr);
  EXPECT_EQ(m.lightCount, 0);
}

TEST(BuildModel, StoresSettingsAsRead) {
  TableSettings settings;
  settings.SetFloat(ATMOSPHERE_RADIUS, 10.0)
      .SetFloat(ATMOSPHERE_RADIUS_KM, 49.0)
      .SetVector(ATMOSPHERE_CENTER, {1.0, -2.0, 3.0})
      .SetFloat(ATMOSPHERE_INTENSITY, -4.0)
      .SetInt32(ATMOSPHERE_STEPS, -3)
      .SetFloat(A + LAYER_SCALE_HEIGHT, 2.5)
      .SetInt32(A + LAYER_PHASE, -1)
      .SetInt32(B + LAYER_PHASE, 7);
  const AtmosphereModel m = BuildModel(settings, nullptr, 0);
  EXPECT_EQ(m.kmPerUnit, 49.0 / 10.0);
  // A quotient of the radii, not 1 / kmPerUnit (which differs in the last bit here).
  EXPECT_EQ(m.unitsPerKm, 10.0 / 49.0);
  // Guards the premise of the check above: were the two forms equal here, that check could not
  // tell them apart.
  ASSERT_NE(1.0 / (49.0 / 10.0), 10.0 / 49.0);
  ExpectVectorEq(m.centerLocal, {1.0, -2.0, 3.0});
  ExpectVectorEq(m.centerWorld, {1.0, -2.0, 3.0});
  EXPECT_EQ(m.intensity, -4.0);
  EXPECT_EQ(m.steps, -3);
  EXPECT_EQ(m.layers[0].scaleHeight, 2.5);
  // -1 / 2.5 = -0.4 and 2.5 * 5 = 12.5. The negative intensity and step count above are likewise
  // kept unbounded.
  EXPECT_EQ(m.layers[0].negInvScaleHeight, -0.4);
  EXPECT_EQ(m.layers[0].topKm, 12.5);
  EXPECT_EQ(m.layers[0].phase, -1);
  EXPECT_EQ(m.layers[1].phase, 7);
}

TEST(BuildModel, ValuesWithoutMeaningAreStoredUnbounded) {
  TableSettings settings;
  settings.SetFloat(ATMOSPHERE_RADIUS, 0.0).SetFloat(A + LAYER_SCALE_HEIGHT, 0.0);
  const AtmosphereModel m = BuildModel(settings, nullptr, 0);
  // A zero scene radius gives 6360 / 0 = +infinity and 0 / 6360 = 0. A zero scale height gives -1
  // / 0 = -infinity and a top of 0.
  EXPECT_EQ(m.kmPerUnit, std::numeric_limits<double>::infinity());
  EXPECT_EQ(m.unitsPerKm, 0.0);
  EXPECT_EQ(m.layers[0].negInvScaleHeight, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(m.layers[0].topKm, 0.0);
}

TEST(BuildModel, ScalesCoefficientsByBothFactorsPerThousandKm) {
  TableSettings settings;
  settings.SetFloat(ATMOSPHERE_DENSITY, 0.5)
      .SetFloat(A + LAYER_DENSITY, 2.0)
      .SetVector(A + LAYER_SCATTERING, {1.0, 2.0, 3.0})
      .SetVector(A + LAYER_ABSORPTION, {4.0, 5.0, 6.0});
  const AtmosphereModel m = BuildModel(settings, nullptr, 0);
  // s = (2.0 * 0.5) * 0.001 = 0.001, so for example 4.0 becomes 0.004.
  ExpectVectorEq(m.layers[0].scattering, {0.001, 0.002, 0.003});
  ExpectVectorEq(m.layers[0].absorption, {0.004, 0.005, 0.006});

  // A global density of 0 keeps the layers, with every coefficient 0.
  settings.SetFloat(ATMOSPHERE_DENSITY, 0.0);
  const AtmosphereModel dark = BuildModel(settings, nullptr, 0);
  ASSERT_EQ(dark.layerCount, 2);
  ExpectVectorEq(dark.layers[0].scattering, {0.0, 0.0, 0.0});
  ExpectVectorEq(dark.layers[0].absorption, {0.0, 0.0, 0.0});
  // The default 8 km scale height still gives each layer a top of 40 km.
  EXPECT_EQ(dark.maxTopKm, 40.0);
}

// Layers are told apart by their scale heights: 3 km for the first, 5 km for the second.
TEST(BuildModel, DropsLayersWhoseOwnFactorIsNotPositiveAndPacksTheRest) {
  // Tops are 5 * 3 = 15 km for A and 5 * 5 = 25 km for B.
  struct Case {
    double factorA, factorB;
    int32_t count;
    double firstScaleHeight;  // of slot 0, when count > 0
    double maxTopKm;
  };
  const double tiny = std::numeric_limits<double>::denorm_min();
  // For factors 0 and 1, A is dropped and B packs into slot 0, giving scale height 5 and maxTopKm
  // 25. The subnormal still passes the positive test.
  const Case cases[] = {
      {1.0, 1.0, 2, 3.0, 25.0}, {0.0, 1.0, 1, 5.0, 25.0}, {-1.0, 1.0, 1, 5.0, 25.0},
      {1.0, 0.0, 1, 3.0, 15.0}, {0.0, -2.0, 0, 0.0, 0.0}, {tiny, tiny, 2, 3.0, 25.0},
  };
  for (const Case& c : cases) {
    TableSettings settings;
    settings.SetFloat(A + LAYER_DENSITY, c.factorA)
        .SetFloat(B + LAYER_DENSITY, c.factorB)
        .SetFloat(A + LAYER_SCALE_HEIGHT, 3.0)
        .SetFloat(B + LAYER_SCALE_HEIGHT, 5.0);
    const AtmosphereModel m = BuildModel(settings, nullptr, 0);
    SCOPED_TRACE(testing::Message() << "factors " << c.factorA << ", " << c.factorB);
    EXPECT_EQ(m.layerCount, c.count);
    if (c.count > 0) {
      EXPECT_EQ(m.layers[0].scaleHeight, c.firstScaleHeight);
    }
    EXPECT_EQ(m.maxTopKm, c.maxTopKm);
    // Of a dropped layer nothing but its factor is read.
    for (const int32_t base : {A, B}) {
      const double factor = base == A ? c.factorA : c.factorB;
      const auto readsOfLayer = std::count_if(settings.reads.begin(), settings.reads.end(),
                                              [&](int32_t id) { return id / 1000 == base / 1000; });
      // A kept layer reads its factor, absorption, scattering, phase and scale height, which makes
      // 5 ids.
      EXPECT_EQ(readsOfLayer, factor > 0.0 ? 5 : 1);
    }
  }
}

TEST(BuildModel, MaxTopIsTheGreatestTopAndNeverBelowZero) {
  TableSettings settings;
  settings.SetFloat(A + LAYER_SCALE_HEIGHT, -2.0).SetFloat(B + LAYER_SCALE_HEIGHT, -1.0);
  const AtmosphereModel negative = BuildModel(settings, nullptr, 0);
  // Tops of -10 and -5 km never exceed maxTopKm's starting 0, so it stays 0.
  EXPECT_EQ(negative.layers[0].topKm, -10.0);
  EXPECT_EQ(negative.maxTopKm, 0.0);

  // Tops of -10 and 15 give 15. Then A at 4 km gives 20, so slot 0 wins.
  settings.SetFloat(B + LAYER_SCALE_HEIGHT, 3.0);
  EXPECT_EQ(BuildModel(settings, nullptr, 0).maxTopKm, 15.0);
  settings.SetFloat(A + LAYER_SCALE_HEIGHT, 4.0);
  EXPECT_EQ(BuildModel(settings, nullptr, 0).maxTopKm, 20.0);
}

TEST(BuildModel, SecondLayerFallsBackToTheModelsFallbacksNotTheWrittenDefaults) {
  TableSettings settings;
  settings.SetFloat(A + LAYER_SCALE_HEIGHT, 1.2)
      .SetVector(A + LAYER_SCATTERING, {20.0, 20.0, 20.0})
      .SetInt32(A + LAYER_PHASE, 1)
      .SetVector(A + LAYER_ABSORPTION, {2.0, 2.0, 2.0});
  const AtmosphereModel m = BuildModel(settings, nullptr, 0);
  ASSERT_EQ(m.layerCount, 2);
  EXPECT_EQ(m.layers[0].phase, 1);
  EXPECT_EQ(m.layers[1].scaleHeight, 8.0);
  EXPECT_EQ(m.layers[1].phase, 0);
  ExpectVectorEq(m.layers[1].scattering, {5.8 * 0.001, 13.5 * 0.001, 33.1 * 0.001});
  ExpectVectorEq(m.layers[1].absorption, {0.0, 0.0, 0.0});
}

TEST(BuildModel, StoresTheLightSelectionUncopied) {
  // Each handle is another element's address: three distinct values, compared by pointer to show
  // the array is stored uncopied.
  const LightHandle selection[3] = {&selection[1], &selection[2], &selection[0]};
  const AtmosphereModel m = BuildModel(TableSettings{}, selection, 3);
  EXPECT_EQ(m.lights, selection);
  EXPECT_EQ(m.lightCount, 3);
}

}  // namespace
}  // namespace scattering
