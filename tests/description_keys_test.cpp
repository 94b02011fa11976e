// The settings keys (source/scattering/settings_keys.h) against the description that the
// loaded module registers (res/description/Mplanetatmosphere.res with the ids of its .h):
// every key is a parameter of the description with that name and id, a layer key once for
// each layer (LAYER_PHASE as ATMOSPHERE_LAYER_A_PHASE at base + offset), and every parameter
// of the description is one of those keys.
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "module_test_support.h"

namespace minihost::testing {
namespace {

const fs::path kSettingsKeysFile = ATMOSPHERE_SETTINGS_KEYS_FILE;

// The keys a settings_keys.h text declares, under the names the description gives them. A
// declaration that is not read as a key is a fault.
std::map<std::string, int32_t> DeclaredKeys(const std::string& header,
                                            std::vector<std::string>& faults) {
  static const std::regex declaration(R"(^\s*constexpr\s+int32_t\s+(\w+)\s*=\s*(\d+)\s*;)");
  static const std::regex layerBase("ATMOSPHERE_LAYER_[A-Z]");
  std::map<std::string, int32_t> keys, bases, offsets;
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_search(line, match, declaration)) {
      const std::string name = match[1];
      const int32_t id = std::stoi(match[2]);
      if (std::regex_match(name, layerBase)) {
        bases[name] = id;
      } else if (name.rfind("LAYER_", 0) == 0) {
        offsets[name.substr(6)] = id;
      } else {
        keys[name] = id;
      }
    } else if (line.find("constexpr") != std::string::npos) {
      const size_t start = line.find_first_not_of(' ');
      faults.push_back("not read as a key: " + line.substr(start, line.find(';') - start));
    }
  }
  for (const auto& [base, baseId] : bases) {
    for (const auto& [offset, offsetId] : offsets) keys[base + "_" + offset] = baseId + offsetId;
  }
  return keys;
}

// Each key without its parameter or with another id, then each parameter without its key.
std::vector<std::string> Mismatches(const std::string& header, const Description& description) {
  std::vector<std::string> faults;
  const std::map<std::string, int32_t> keys = DeclaredKeys(header, faults);
  std::map<std::string, int32_t> parameters;
  description.ForEachParameter(
      [&](const DescriptionElement& element) { parameters[element.symbol] = element.id; });
  for (const auto& [name, id] : keys) {
    const auto found = parameters.find(name);
    const std::string key = name + " " + std::to_string(id);
    if (found == parameters.end()) {
      faults.push_back(key + ": no parameter of the description");
    } else if (found->second != id) {
      faults.push_back(key + ": the description's is " + std::to_string(found->second));
    }
  }
  for (const auto& [symbol, id] : parameters) {
    if (keys.count(symbol) == 0) faults.push_back(symbol + " " + std::to_string(id) + ": no key");
  }
  return faults;
}

class DescriptionKeysTest : public AtmosphereModuleTest {
 protected:
  // Starts the module and answers the mismatches of the header text with the description the
  // host accepted from it.
  std::vector<std::string> StartAndCompare(const std::string& header) {
    OpenAndStart();
    const Description* description = host().Registry().FindDescription(kAtmosphereId);
    if (description == nullptr) return {"no description registered"};
    return Mismatches(header, *description);
  }
};

TEST_F(DescriptionKeysTest, TheDescriptionDeclaresExactlyTheSettingsKeys) {
  EXPECT_EQ(StartAndCompare(ReadText(kSettingsKeysFile)), std::vector<std::string>{});
}

// One fault in the keys or in a copy of the description's files, and what the check says.
struct Edit {
  const char* file;  // under res/; null: the settings_keys.h text
  const char* find;
  const char* replace;
};
struct Fault {
  const char* name;
  std::vector<Edit> edits;
  std::vector<std::string> expected;
};

class DescriptionKeysFaultTest : public DescriptionKeysTest,
                                 public ::testing::WithParamInterface<Fault> {};

void Replace(std::string& text, const Edit& edit) {
  const size_t at = text.find(edit.find);
  ASSERT_NE(at, std::string::npos) << "no longer holds '" << edit.find << "'";
  text.replace(at, std::string(edit.find).size(), edit.replace);
}

TEST_P(DescriptionKeysFaultTest, IsFound) {
  std::string header = ReadText(kSettingsKeysFile);
  for (const Edit& edit : GetParam().edits) {
    if (edit.file == nullptr) {
      Replace(header, edit);
    } else {
      const fs::path file = (Folder() / "res" / edit.file).make_preferred();
      std::string text = ReadText(file);
      Replace(text, edit);
      WriteText(file, text);
    }
  }
  EXPECT_EQ(StartAndCompare(header), GetParam().expected);
}

constexpr char kIds[] = "description/Mplanetatmosphere.h";
constexpr char kDescription[] = "description/Mplanetatmosphere.res";

INSTANTIATE_TEST_SUITE_P(
    Faults, DescriptionKeysFaultTest,
    ::testing::Values(
        Fault{"RenumberedId",
              {{kIds, "ATMOSPHERE_STEPS = 1008", "ATMOSPHERE_STEPS = 1009"}},
              {"ATMOSPHERE_STEPS 1008: the description's is 1009"}},
        Fault{"RenumberedKey",
              {{nullptr, "ATMOSPHERE_LAYER_B = 3000", "ATMOSPHERE_LAYER_B = 4000"}},
              {"ATMOSPHERE_LAYER_B_ABSORPTION 4007: the description's is 3007",
               "ATMOSPHERE_LAYER_B_DENSITY 4004: the description's is 3004",
               "ATMOSPHERE_LAYER_B_FLAG 4001: the description's is 3001",
               "ATMOSPHERE_LAYER_B_PHASE 4006: the description's is 3006",
               "ATMOSPHERE_LAYER_B_SCALE_HEIGHT 4002: the description's is 3002",
               "ATMOSPHERE_LAYER_B_SCALE_HEIGHT_UNITS 4003: the description's is 3003",
               "ATMOSPHERE_LAYER_B_SCATTERING 4005: the description's is 3005"}},
        Fault{"ParameterRemoved",
              {{kDescription, "BOOL ATMOSPHERE_FLAG_1013 { }", ""}},
              {"ATMOSPHERE_FLAG_1013 1013: no parameter of the description"}},
        Fault{"ParameterWithoutKey",
              {{kIds, "ATMOSPHERE_FLAG_1013 = 1013,", "ATMOSPHERE_FLAG_1013 = 1013, EXTRA = 1014,"},
               {kDescription, "BOOL ATMOSPHERE_FLAG_1013 { }",
                "BOOL ATMOSPHERE_FLAG_1013 { } BOOL EXTRA { }"}},
              {"EXTRA 1014: no key"}},
        Fault{"KeyRenamed",
              {{nullptr, "LAYER_FLAG = 1", "LAYER_ON = 1"}},
              {"ATMOSPHERE_LAYER_A_ON 2001: no parameter of the description",
               "ATMOSPHERE_LAYER_B_ON 3001: no parameter of the description",
               "ATMOSPHERE_LAYER_A_FLAG 2001: no key", "ATMOSPHERE_LAYER_B_FLAG 3001: no key"}},
        Fault{"KeyNotRead",
              {{nullptr, "constexpr int32_t ATMOSPHERE_STEPS = 1008;",
                "constexpr int32_t ATMOSPHERE_STEPS{1008};"}},
              {"not read as a key: constexpr int32_t ATMOSPHERE_STEPS{1008}",
               "ATMOSPHERE_STEPS 1008: no key"}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minihost::testing
