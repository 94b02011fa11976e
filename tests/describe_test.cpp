// `minihost describe` over the built module: its registration and every parameter of a new
// material, in description order, with value and enabled state.
#include <sstream>

#include "cli/describe.h"
#include "module_test_support.h"
#include "formats/resource_folder.h"

namespace minihost::testing {
namespace {

using DescribeTest = AtmosphereModuleTest;

// Expected ids are read from the module's own resource folder in description order, so adding a
// parameter to the description needs no change to this test.
TEST_F(DescribeTest, PrintsTheRegistrationAndEveryParameter) {
  LocatedError error;
  const auto resources = LoadResources(Folder(), error);
  ASSERT_TRUE(resources);
  std::vector<int32_t> expectedIds;
  resources->descriptions.at("Mplanetatmosphere")->ForEachParameter(
      [&](const DescriptionElement& element) { expectedIds.push_back(element.id); });

  std::ostringstream out;
  ASSERT_EQ(Describe(PluginsFolder(), std::nullopt, QuietConfig(), out), 0);
  std::istringstream lines(out.str());
  std::string line;
  std::vector<std::string> head, rows;
  while (std::getline(lines, line)) (line.rfind("    ", 0) == 0 ? rows : head).push_back(line);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "material 1024852", "  name: " + resources->strings.at(0),
                      "  description: Mplanetatmosphere",
                      "  parameters (id, symbol, type, value, enabled):"}));
  // Asserted rather than expected, so that expectedIds[i] below cannot be read past its end.
  ASSERT_EQ(rows.size(), expectedIds.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    std::istringstream row(rows[i]);
    int32_t id = 0;
    row >> id;
    EXPECT_EQ(id, expectedIds[i]);
    // These four ids are the only rows expected to be disabled; the two layer ids are each layer's
    // base plus the LAYER_SCALE_HEIGHT_UNITS offset.
    const bool derived = id == ATMOSPHERE_KM_PER_UNIT || id == ATMOSPHERE_UNITS_PER_KM ||
                         id == ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT_UNITS ||
                         id == ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT_UNITS;
    // The enabled state is the row's last space-separated word.
    EXPECT_EQ(rows[i].substr(rows[i].rfind(' ') + 1), derived ? "disabled" : "enabled") << rows[i];
    if (id == ATMOSPHERE_KM_PER_UNIT) {
      // The spaces on both sides keep values such as 163.6 or 63.65 from matching.
      EXPECT_NE(rows[i].find(" 63.6 "), std::string::npos) << rows[i];
    }
    if (id == ATMOSPHERE_LIGHTS) {
      EXPECT_NE(rows[i].find(" (not set) "), std::string::npos) << rows[i];
    }
  }
}

TEST_F(DescribeTest, AnUnregisteredIdOrAFailedModuleGivesExitCodeOne) {
  std::ostringstream out;
  // Id 1 is not registered, so Describe answers 1 and writes nothing.
  EXPECT_EQ(Describe(PluginsFolder(), 1, QuietConfig(), out), 1);
  EXPECT_EQ(out.str(), "");
  // Adds a module that fails to load; out is still empty, so the prefix check below sees only the
  // second Describe.
  CopyModuleFolder(kFixturePluginsFolder / "fixture_no_entry", PluginsFolder());
  EXPECT_EQ(Describe(PluginsFolder(), kAtmosphereId, QuietConfig(), out), 1);
  EXPECT_EQ(out.str().rfind("material 1024852\n", 0), 0u);  // the good module still described
}

// Without its string resources the module registers nothing; describe says so in one line.
TEST_F(DescribeTest, AModuleThatRegistersNothingIsOneLineAndExitCodeOne) {
  // Removing the strings folder leaves the module with nothing to register.
  fs::remove_all(Folder() / "res" / "strings_en-US");
  std::vector<std::string> lines;
  HostConfig config = QuietConfig();
  // Report lines are copied into lines even though QuietConfig stops echoing them; lines outlives
  // the moved config.
  config.reportCopy = &lines;
  std::ostringstream out;
  EXPECT_EQ(Describe(PluginsFolder(), std::nullopt, std::move(config), out), 1);
  EXPECT_EQ(out.str(), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "minihost: atmosphere: registered no material");
}

}  // namespace
}  // namespace minihost::testing
