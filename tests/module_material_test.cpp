// Materials of the atmosphere kind in the host: creation, defaults and derived values, the
// enabled parameters, and every block given back.
#include <variant>

#include "module_test_support.h"

namespace minihost::testing {
namespace {

using MaterialTest = AtmosphereModuleTest;

// With every allocation refused, creation must answer null, leave the live block count where it
// was and report one line naming the kind id.
TEST_F(MaterialTest, CreationWithoutMemoryAnswersNone) {
  OpenAndStart();
  const size_t blocksBefore = host().Allocator().LiveBlocks().size();
  // Refusal is switched off right after the create call, so the checks that follow and teardown
  // run with normal allocation.
  host().Allocator().FailEveryRequest(true);
  EXPECT_EQ(CreateAtmosphere(host()), nullptr);
  host().Allocator().FailEveryRequest(false);
  EXPECT_EQ(host().Allocator().LiveBlocks().size(), blocksBefore);
  EXPECT_EQ(host().Reporter().Lines(),
            std::vector<std::string>{"minihost: material 1024852: creation failed"});
}

TEST_F(MaterialTest, WritesExactlyTheDefaultsAndTheFourDerivedValues) {
  OpenAndStart();
  HostMaterial* material = CreateAtmosphere(host());
  ASSERT_NE(material, nullptr);
  // The units per km is the radius over the radius in km, 100 / 6360 ≈ 0.015723; km per unit is
  // its reciprocal (≈ 63.6). Scale heights in units are km heights times it: 8 gives ≈ 0.12579,
  // 1.2 gives ≈ 0.018868.
  const double unitsPerKm = 100.0 / 6360.0;
  // 23 entries: 19 defaults plus the four derived values (km per unit, units per km and each
  // layer's scale height in units).
  const std::map<int32_t, Value> expected = {
      {ATMOSPHERE_RADIUS, 100.0},
      {ATMOSPHERE_RADIUS_KM, 6360.0},
      {ATMOSPHERE_KM_PER_UNIT, 1.0 / unitsPerKm},
      {ATMOSPHERE_UNITS_PER_KM, unitsPerKm},
      {ATMOSPHERE_CENTER, HostVector{0, 0, 0}},
      {ATMOSPHERE_DENSITY, 1.0},
      {ATMOSPHERE_INTENSITY, 10.0},
      {ATMOSPHERE_PARAM_1007, int32_t{4}},
      {ATMOSPHERE_STEPS, int32_t{8}},
      {ATMOSPHERE_FLAG_1013, true},
      {ATMOSPHERE_LAYER_A + LAYER_FLAG, true},
      {ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT, 8.0},
      {ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT_UNITS, 8.0 * unitsPerKm},
      {ATMOSPHERE_LAYER_A + LAYER_DENSITY, 1.0},
      {ATMOSPHERE_LAYER_A + LAYER_SCATTERING, HostVector{5.8, 13.5, 33.1}},
      {ATMOSPHERE_LAYER_A + LAYER_PHASE, int32_t{0}},
      {ATMOSPHERE_LAYER_B + LAYER_FLAG, true},
      {ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT, 1.2},
      {ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT_UNITS, 1.2 * unitsPerKm},
      {ATMOSPHERE_LAYER_B + LAYER_DENSITY, 1.0},
      {ATMOSPHERE_LAYER_B + LAYER_SCATTERING, HostVector{20, 20, 20}},
      {ATMOSPHERE_LAYER_B + LAYER_PHASE, int32_t{1}},
      {ATMOSPHERE_LAYER_B + LAYER_ABSORPTION, HostVector{2, 2, 2}},
  };
  const auto& written = material->settings.entries;
  // An equal size together with every expected id being found below means no other id was written.
  EXPECT_EQ(written.size(), expected.size());  // the lights and first absorption among the absent
  EXPECT_EQ(written.count(ATMOSPHERE_LIGHTS), 0u);
  EXPECT_EQ(written.count(ATMOSPHERE_LAYER_A + LAYER_ABSORPTION), 0u);
  for (const auto& [id, value] : expected) {
    SCOPED_TRACE("id " + std::to_string(id));
    auto found = written.find(id);
    ASSERT_NE(found, written.end());
    // Matching the variant index first lets the std::get calls below pick the alternative the
    // expected value holds.
    ASSERT_EQ(found->second.index(), value.index());
    if (const HostVector* v = std::get_if<HostVector>(&value)) {
      const HostVector& w = std::get<HostVector>(found->second);
      EXPECT_EQ(w.x, v->x);
      EXPECT_EQ(w.y, v->y);
      EXPECT_EQ(w.z, v->z);
    } else if (const double* f = std::get_if<double>(&value)) {
      EXPECT_EQ(std::get<double>(found->second), *f);  // to the bit
    } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
      EXPECT_EQ(std::get<int32_t>(found->second), *i);
    } else {
      EXPECT_EQ(std::get<bool>(found->second), std::get<bool>(value));
    }
  }
}

TEST_F(MaterialTest, ShowsAllButTheDerivedValuesEnabled) {
  OpenAndStart();
  HostMaterial* material = CreateAtmosphere(host());
  ASSERT_NE(material, nullptr);
  // Builds a description id from the given levels and asks the host whether the material enables
  // it.
  auto enabled = [&](std::vector<HostDescLevel> levels) {
    return host().Materials().IsParameterEnabled(*material, HostDescId{std::move(levels)});
  };
  const int32_t unitsA = ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT_UNITS;
  const int32_t unitsB = ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT_UNITS;
  // 4003 is a layer's scale height in scene units by the layer ids' rule; 1999 is no setting.
  for (int32_t id : {ATMOSPHERE_KM_PER_UNIT, ATMOSPHERE_UNITS_PER_KM, unitsA, unitsB, 4003})
    EXPECT_FALSE(enabled({{id, HOST_TYPE_FLOAT}})) << id;
  // Unknown ids such as 1999 are enabled like the defaults.
  for (int32_t id : {ATMOSPHERE_RADIUS, ATMOSPHERE_RADIUS_KM, ATMOSPHERE_CENTER, ATMOSPHERE_DENSITY,
                     ATMOSPHERE_INTENSITY, ATMOSPHERE_PARAM_1007, ATMOSPHERE_STEPS,
                     ATMOSPHERE_LIGHTS, ATMOSPHERE_FLAG_1013, 1999})
    EXPECT_TRUE(enabled({{id, HOST_TYPE_FLOAT}})) << id;
  for (int32_t base : {ATMOSPHERE_LAYER_A, ATMOSPHERE_LAYER_B}) {
    for (int32_t offset : {LAYER_FLAG, LAYER_SCALE_HEIGHT, LAYER_DENSITY, LAYER_SCATTERING,
                           LAYER_PHASE, LAYER_ABSORPTION})
      EXPECT_TRUE(enabled({{base + offset, HOST_TYPE_FLOAT}})) << base + offset;
  }
  // Only the first level counts.
  EXPECT_FALSE(enabled({{unitsA, HOST_TYPE_VECTOR}, {ATMOSPHERE_RADIUS, HOST_TYPE_FLOAT}}));
  // Same two ids in reverse order: the enabled radius first decides, despite the derived id after
  // it.
  EXPECT_TRUE(enabled({{ATMOSPHERE_RADIUS, HOST_TYPE_VECTOR}, {unitsA, HOST_TYPE_FLOAT}}));
}

TEST_F(MaterialTest, DestructionGivesBackEveryBlockOfTheNodeOnce) {
  OpenAndStart();
  Allocator& allocator = host().Allocator();
  const size_t blocksBefore = allocator.LiveBlocks().size();
  const int64_t freesBefore = allocator.Frees();
  HostMaterial* material = CreateAtmosphere(host());
  ASSERT_NE(material, nullptr);
  // The blocks the creation added, counted from the live blocks before and after it.
  const size_t blocksOfNode = allocator.LiveBlocks().size() - blocksBefore;
  EXPECT_GE(blocksOfNode, 1u);

  host().Materials().Destroy(material);
  EXPECT_EQ(allocator.LiveBlocks().size(), blocksBefore);
  // Frees equal to the node's block count with no bad frees means each block was given back
  // exactly once.
  EXPECT_EQ(allocator.Frees() - freesBefore, static_cast<int64_t>(blocksOfNode));
  EXPECT_EQ(allocator.BadFrees(), 0);
}

TEST_F(MaterialTest, AFullCycleLeavesNoLeak) {
  // Its own host over the fixture's plugins folder, so LoadPlugins, Destroy and EndAll run in the
  // loader's order.
  Host host(QuietConfig());
  ASSERT_EQ(host.Modules().LoadPlugins(PluginsFolder()), 0);
  HostMaterial* material = CreateAtmosphere(host);
  ASSERT_NE(material, nullptr);
  host.Materials().Destroy(material);
  host.Modules().EndAll();
  EXPECT_TRUE(host.Reporter().Lines().empty());  // no leak line, no bad release
  EXPECT_TRUE(host.Allocator().LiveBlocks().empty());
  EXPECT_EQ(host.Allocator().BadFrees(), 0);
}

}  // namespace
}  // namespace minihost::testing
