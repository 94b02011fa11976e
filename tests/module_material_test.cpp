// Materials of the atmosphere kind in the host: creation, defaults and derived values, the
// enabled parameters, and every block given back.
#include <variant>

#include "module_test_support.h"

namespace minihost::testing {
namespace {

using MaterialTest = AtmosphereModuleTest;

TEST_F(MaterialTest, CreationWithoutMemoryAnswersNone) {
  OpenAndStart();
  const size_t blocksBefore = host().Allocator().LiveBlocks().size();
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
  const double unitsPerKm = 100.0 / 6360.0;
  const std::map<int32_t, Value> expected = {
      {1000, 100.0},
      {1001, 6360.0},
      {1002, 1.0 / unitsPerKm},
      {1003, unitsPerKm},
      {1004, HostVector{0, 0, 0}},
      {1005, 1.0},
      {1006, 10.0},
      {1007, int32_t{4}},
      {1008, int32_t{8}},
      {1013, true},
      {2001, true},
      {2002, 8.0},
      {2003, 8.0 * unitsPerKm},
      {2004, 1.0},
      {2005, HostVector{5.8, 13.5, 33.1}},
      {2006, int32_t{0}},
      {3001, true},
      {3002, 1.2},
      {3003, 1.2 * unitsPerKm},
      {3004, 1.0},
      {3005, HostVector{20, 20, 20}},
      {3006, int32_t{1}},
      {3007, HostVector{2, 2, 2}},
  };
  const auto& written = material->settings.entries;
  EXPECT_EQ(written.size(), expected.size());  // 1010 and 2007 among the absent
  EXPECT_EQ(written.count(1010) + written.count(2007), 0u);
  for (const auto& [id, value] : expected) {
    SCOPED_TRACE("id " + std::to_string(id));
    auto found = written.find(id);
    ASSERT_NE(found, written.end());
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
  auto enabled = [&](std::vector<HostDescLevel> levels) {
    return host().Materials().IsParameterEnabled(*material, HostDescId{std::move(levels)});
  };
  for (int32_t id : {1002, 1003, 2003, 3003, 4003})
    EXPECT_FALSE(enabled({{id, HOST_TYPE_FLOAT}})) << id;
  for (int32_t id : {1000, 1001, 1004, 1005, 1006, 1007, 1008, 1010, 1013, 1999, 2001, 2002, 2004,
                     2005, 2006, 2007, 3001, 3002, 3004, 3005, 3006, 3007})
    EXPECT_TRUE(enabled({{id, HOST_TYPE_FLOAT}})) << id;
  // Only the first level counts.
  EXPECT_FALSE(enabled({{2003, HOST_TYPE_VECTOR}, {1000, HOST_TYPE_FLOAT}}));
  EXPECT_TRUE(enabled({{1000, HOST_TYPE_VECTOR}, {2003, HOST_TYPE_FLOAT}}));
}

TEST_F(MaterialTest, DestructionGivesBackEveryBlockOfTheNodeOnce) {
  OpenAndStart();
  Allocator& allocator = host().Allocator();
  const size_t blocksBefore = allocator.LiveBlocks().size();
  const int64_t freesBefore = allocator.Frees();
  HostMaterial* material = CreateAtmosphere(host());
  ASSERT_NE(material, nullptr);
  const size_t blocksOfNode = allocator.LiveBlocks().size() - blocksBefore;
  EXPECT_GE(blocksOfNode, 1u);

  host().Materials().Destroy(material);
  EXPECT_EQ(allocator.LiveBlocks().size(), blocksBefore);
  EXPECT_EQ(allocator.Frees() - freesBefore, static_cast<int64_t>(blocksOfNode));
  EXPECT_EQ(allocator.BadFrees(), 0);
}

TEST_F(MaterialTest, AFullCycleLeavesNoLeak) {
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
