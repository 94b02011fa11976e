#include "formats/scene_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "model/inert_material.h"

namespace minihost {
namespace {

// The one plug-in id the factory accepts; the scenes below write it as "plugin": 100, so the two
// must stay equal.
constexpr int32_t kTestMaterialId = 100;

// Makes a material of id kTestMaterialId, keeping the file's settings as its container, and
// refuses every other id.
bool MakeTestMaterial(HostMaterial& node, const HostContainer& fileSettings, MaterialFailure&) {
  // Returning false refuses the node; the last entry of kBadFiles expects that refusal reported as
  // "no material plug-in with id 7".
  if (node.pluginId != kTestMaterialId) return false;
  // The settings read from the file become the material's container, which ReadsAValidScene
  // inspects through air->settings.
  node.settings = fileSettings;
  // Non-null hooks are how ReadsAValidScene tells that the factory ran for Air.
  node.hooks = std::make_unique<InertMaterial>();
  return true;
}

// Eye is nested as Planet's child, Planet carries two texture tags, and Other is a second camera,
// so "camera": "Eye" is what picks the scene camera. Air's seven settings mix a bare number, a
// string, a bool, an array and the typed wrappers int, float and include.
constexpr const char* kValidScene = R"({
  "render": {"width": 64, "height": 48, "threads": 3},
  "camera": "Eye",
  "materials": [
    {"name": "Ground", "type": "diffuse", "color": [0.3, 0.25, 0.2]},
    {"name": "Air", "plugin": 100,
     "settings": {"1000": 100.0, "1008": {"int": 8}, "1013": true, "1004": [1, 2, 3],
                  "7": "text", "1010": {"include": ["Sun"]}, "1001": {"float": 6360}}}
  ],
  "objects": [
    {"name": "Planet", "type": "sphere", "radius": 50, "position": [1, 2, 3],
     "tags": [{"texture": "Ground"}, {"texture": "Air"}],
     "children": [{"name": "Eye", "type": "camera", "fov": 45, "position": [0, 0, -300]}]},
    {"name": "Sun", "type": "distant_light", "color": [1, 0.5, 0.25], "brightness": 2,
     "rotation": [0, 90, 0]},
    {"name": "Other", "type": "camera"}
  ]
})";

TEST(SceneFile, ReadsAValidScene) {
  LocatedError error;
  // The text is given a file name of its own, which would prefix any error line printed by the
  // assertion below.
  const auto document = LoadSceneText(kValidScene, "valid.json", MakeTestMaterial, error);
  ASSERT_NE(document, nullptr) << error.Line();

  EXPECT_EQ(document->renderSettings.width, 64);
  EXPECT_EQ(document->renderSettings.height, 48);
  EXPECT_EQ(document->renderSettings.threads, 3);
  // Four objects, Planet, Eye, Sun and Other, so Objects() also counts the child Eye nested under
  // Planet.
  ASSERT_EQ(document->Objects().size(), 4u);
  HostObject* planet = document->FindObject("Planet");
  HostObject* eye = document->FindObject("Eye");
  HostObject* sun = document->FindObject("Sun");
  // The scene camera is the object named by the top-level "camera" field, not just any camera,
  // since Other is a camera too.
  EXPECT_EQ(document->SceneCamera(), eye);
  EXPECT_EQ(eye->parent, planet);
  EXPECT_EQ(planet->radius, 50.0);
  EXPECT_EQ(eye->horizontalFovDegrees, 45.0);
  // The position [1, 2, 3] lands in the local matrix's offset, so its z reads 3.
  EXPECT_EQ(planet->local.off.z, 3.0);
  EXPECT_EQ(sun->brightness, 2.0);
  EXPECT_EQ(sun->color.y, 0.5);
  EXPECT_NEAR(sun->local.v3.y, -1.0, 1e-15);  // pitched down by 90 degrees

  // The last texture tag wins; the plug-in material got its hooks with its settings.
  HostMaterial* air = document->FindMaterial("Air");
  // Planet's tags name Ground and then Air, so Air is expected.
  EXPECT_EQ(planet->TextureMaterial(), air);
  EXPECT_EQ(document->FindMaterial("Ground")->diffuseColor.y, 0.25);
  ASSERT_NE(air->hooks, nullptr);
  EXPECT_EQ(air->pluginId, kTestMaterialId);
  const HostContainer& s = air->settings;
  // Seven entries, one per key in Air's settings, whatever form each value was written in.
  EXPECT_EQ(s.entries.size(), 7u);
  EXPECT_EQ(*s.Find<double>(1000), 100.0);
  // {"int": 8} is stored as an int32_t, so Find<int32_t> answers it rather than Find<double>.
  EXPECT_EQ(*s.Find<int32_t>(1008), 8);
  EXPECT_EQ(*s.Find<bool>(1013), true);
  EXPECT_EQ(s.Find<HostVector>(1004)->z, 3.0);
  EXPECT_EQ(*s.Find<std::string>(7), "text");
  // The include list keeps object names; "Sun" must be an object of the scene, or loading fails as
  // a kBadFiles entry shows.
  EXPECT_EQ(s.Find<HostIncludeList>(1010)->objectNames, std::vector<std::string>{"Sun"});
  // {"float": 6360} keeps the float type although the value is written without a point.
  EXPECT_EQ(s.TypeOf(1001), HOST_TYPE_FLOAT);
}

// One malformed scene: a label printed on failure, the file text, and the exact message expected
// as file:line: reason.
struct BadFile {
  const char* what;
  std::string text;
  const char* error;
};

const BadFile kBadFiles[] = {
    {"syntax error", "{\n  \"objects\": [\n    {\"name\": \"A\" \"type\": \"null\"}\n  ]\n}",
     "bad.json:3: syntax error while parsing object - unexpected string literal; expected '}'"},
    {"unterminated file", "{\n  \"objects\": [\n", "bad.json:2: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"top level not an object", "\n[1, 2]", "bad.json:2: expected an object"},
    {"wrong type", "{\"objects\": [\n {\"name\": \"A\", \"type\": \"sphere\",\n  \"radius\": \"big\"}]}",
     "bad.json:3: expected a number"},
    {"vector of two", "{\"objects\": [{\"name\": \"A\", \"type\": \"null\",\n \"position\": [1, 2]}]}",
     "bad.json:2: expected an array of 3 numbers"},
    {"unknown object type", "{\"objects\": [\n {\"name\": \"A\",\n  \"type\": \"cube\"}]}",
     "bad.json:3: unknown object type \"cube\""},
    {"missing name", "{\"objects\": [\n\n {\"type\": \"null\"}]}", "bad.json:3: missing field \"name\""},
    {"missing material kind", "{\"materials\": [\n {\"name\": \"M\"}]}",
     "bad.json:2: missing field \"type\" or \"plugin\""},
    {"unknown material name",
     "{\"objects\": [{\"name\": \"A\", \"type\": \"sphere\",\n \"tags\": [{\"texture\": \"Nope\"}]}]}",
     "bad.json:2: unknown material \"Nope\""},
    {"duplicate object name",
     "{\"objects\": [{\"name\": \"A\", \"type\": \"null\", \"children\": [\n {\"name\": \"A\", \"type\": \"null\"}]}]}",
     "bad.json:2: duplicate object name \"A\""},
    {"duplicate material name",
     "{\"materials\": [{\"name\": \"M\", \"type\": \"diffuse\"},\n {\"name\": \"M\", \"type\": \"diffuse\"}]}",
     "bad.json:2: duplicate material name \"M\""},
    {"duplicate key", "{\"render\": {\"width\": 3,\n \"width\": 4}}", "bad.json:2: duplicate key \"width\""},
    {"unknown field", "{\"objects\": [{\"name\": \"L\", \"type\": \"point_light\",\n \"radius\": 3}]}",
     "bad.json:2: unknown field \"radius\" for a point_light"},
    {"width out of range", "{\"render\": {\n \"width\": 0\n}}", "bad.json:2: width must be 1 to 16384"},
    {"non-positive radius", "{\"objects\": [{\"name\": \"A\", \"type\": \"sphere\",\n \"radius\": -1}]}",
     "bad.json:2: radius must be positive"},
    {"setting id not a number", "{\"materials\": [{\"name\": \"M\", \"plugin\": 100, \"settings\": {\n \"x1\": 1}}]}",
     "bad.json:2: setting id \"x1\" is not a 32-bit integer"},
    {"int setting too large",
     "{\"materials\": [{\"name\": \"M\", \"plugin\": 100, \"settings\": {\"1\":\n {\"int\": 3000000000}}}]}",
     "bad.json:2: expected a 32-bit integer"},
    {"unknown setting type",
     "{\"materials\": [{\"name\": \"M\", \"plugin\": 100, \"settings\": {\"1\":\n {\"long\": 3}}}]}",
     "bad.json:2: unknown setting type \"long\""},
    {"include names an unknown object",
     "{\"materials\": [{\"name\": \"M\", \"plugin\": 100, \"settings\": {\"1010\":\n {\"include\": [\"Sun\"]}}}]}",
     "bad.json:2: unknown object \"Sun\""},
    {"camera is not a camera", "{\"objects\": [{\"name\": \"A\", \"type\": \"null\"}],\n \"camera\": \"A\"}",
     "bad.json:2: object \"A\" is not a camera"},
    {"number overflow", "{\"objects\": [{\"name\": \"A\", \"type\": \"sphere\",\n \"radius\": 1e999}]}",
     "bad.json:2: number overflow parsing '1e999'"},
    {"nesting too deep", "{\"objects\":\n" + std::string(300, '[') , "bad.json:2: nesting deeper than 200 levels"},
    {"light too bright", "{\"objects\": [{\"name\": \"L\", \"type\": \"point_light\", \"color\": [1, 1e300, 1],\n \"brightness\": 1e10}]}",
     "bad.json:2: color times brightness must be finite"},
    // Text of the file echoed in a reason keeps the message on one line.
    {"newline in a name", "{\"objects\": [{\"name\": \"A\\nB\", \"type\": \"null\"},\n {\"name\": \"A\\nB\", \"type\": \"null\"}]}",
     "bad.json:2: duplicate object name \"A\\nB\""},
    {"carriage return in a key", "{\"render\": {\n \"w\\r\": 1}}", "bad.json:2: unknown field \"w\\r\""},
    {"NUL in a name", "{\"objects\": [{\"name\": \"A\", \"type\": \"sphere\",\n \"tags\": [{\"texture\": \"\\u0000\\u0001\"}]}]}",
     "bad.json:2: unknown material \"\\0\\x01\""},
    {"no plug-in with that id", "{\"materials\": [{\"name\": \"M\",\n \"plugin\": 7}]}",
     "bad.json:2: material \"M\": no material plug-in with id 7"},
};

// Every entry loads under the name bad.json, so the expected messages can spell it out, and a
// fresh error per entry keeps each comparison to its own fault.
TEST(SceneFile, ReportsEachBadFileWithItsLineAndReason) {
  for (const BadFile& bad : kBadFiles) {
    LocatedError error;
    EXPECT_EQ(LoadSceneText(bad.text, "bad.json", MakeTestMaterial, error), nullptr) << bad.what;
    // The whole line is compared, so any change in wording, quoting or escaping of a reason must
    // be matched in kBadFiles.
    EXPECT_EQ(error.Line(), bad.error) << bad.what;
  }
}

TEST(SceneFile, ReportsAFileThatCannotBeRead) {
  LocatedError error;
  EXPECT_EQ(LoadSceneFile("/nonexistent/scene.json", MakeTestMaterial, error), nullptr);
  EXPECT_EQ(error.Line(), "/nonexistent/scene.json:0: cannot read the file (No such file or directory)");
  const std::string folder = ::testing::TempDir();
  // The same error object is reused, so this expectation also shows that the folder's fault
  // replaces the previous one.
  EXPECT_EQ(LoadSceneFile(folder, MakeTestMaterial, error), nullptr);
  EXPECT_EQ(error.Line(), folder + ":0: cannot read the file (Is a directory)");
}

// A scene file of count objects, and of one material with count settings.
std::string ManyObjectsAndSettings(int count) {
  // Objects get a leading comma because the camera Eye opens the array; settings get one only from
  // the second on. With count 2 the settings read "0": 1.0,\n"1": 1.0 and the objects N0 and N1
  // follow Eye.
  std::string objects, settings;
  for (int i = 0; i < count; ++i) {
    objects += ",\n{\"name\": \"N" + std::to_string(i) + "\", \"type\": \"null\"}";
    settings += std::string(i == 0 ? "" : ",\n") + "\"" + std::to_string(i) + "\": 1.0";
  }
  return "{\"materials\": [{\"name\": \"M\", \"plugin\": 100, \"settings\": {" + settings +
         "}}],\n \"objects\": [{\"name\": \"Eye\", \"type\": \"camera\"}" + objects + "]}";
}

// Seconds to load the text; the document must hold count objects besides the camera.
double LoadSeconds(const std::string& text, int count) {
  // Only LoadSceneText is timed, not the building of the text or the checks after it.
  const auto start = std::chrono::steady_clock::now();
  LocatedError error;
  const auto document = LoadSceneText(text, "many.json", MakeTestMaterial, error);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_NE(document, nullptr) << error.Line();
  if (document != nullptr) {
    // count + 1u: the generated objects plus the camera Eye.
    EXPECT_EQ(document->Objects().size(), count + 1u);
    EXPECT_EQ(document->FindMaterial("M")->settings.entries.size(), size_t(count));
  }
  return took.count();
}

// Names and keys are found in constant time: 100 000 objects and a material of 100 000
// settings load in about a second here (a search along the list per name took 40 s), about
// seven under the sanitizers. Each bound leaves room for a slow machine, none for the search.
TEST(SceneFile, LoadingTakesTimeLinearInTheObjectsAndSettings) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Sanitized builds ran about seven times slower, so their bound is wider.
  constexpr double kBoundSeconds = 60.0;
#else
  constexpr double kBoundSeconds = 8.0;
#endif
  constexpr int kCount = 100000;
  // With 100 000 names and keys, a lookup that walks a list costs far more than the bound allows,
  // so this fails if lookups stop being constant time.
  EXPECT_LT(LoadSeconds(ManyObjectsAndSettings(kCount), kCount), kBoundSeconds);
}

TEST(SceneFile, LoadsAFileFromDisk) {
  // The name is joined by plain concatenation, which relies on TempDir ending with a separator.
  const std::string path = ::testing::TempDir() + "scene_file_test.json";
  std::ofstream(path) << kValidScene;
  LocatedError error;
  const auto document = LoadSceneFile(path, MakeTestMaterial, error);
  // The file is removed before the assertion, so a failing ASSERT, which returns from the test,
  // leaves nothing behind.
  std::remove(path.c_str());
  ASSERT_NE(document, nullptr) << error.Line();
  EXPECT_EQ(document->Objects().size(), 4u);
}

}  // namespace
}  // namespace minihost
