/*
 * Tests the renderer end to end on scenes loaded from JSON text with test plug-in materials that
 * count their hook calls. The tests compare rendered pixels with closed-form answers for
 * absorption and Lambert shading. They check that one and eight threads give identical images and
 * that each thread index maps to one thread. They also check the errors and hook call counts when
 * BeginRender fails or the document has no camera. Progress output is off throughout.
 */
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "formats/scene_file.h"
#include "render/test_materials.h"

namespace minihost {
namespace {

using testing::TestMaterial;
using testing::TestMaterialOf;

std::unique_ptr<HostDocument> LoadScene(const std::string& text) {
  LocatedError error;
  auto document = LoadSceneText(text, "render.json", testing::MakeTestMaterial, error);
  // The test fails but still returns the null document, so each caller asserts on it before use.
  EXPECT_NE(document, nullptr) << error.Line();
  return document;
}

HostBitmap Render(HostDocument& document, int32_t threads, int32_t width, int32_t height) {
  HostBitmap bitmap(width, height);
  std::string error;
  RenderOptions options;
  options.threads = threads;
  options.progress = ProgressDisplay::kNever;
  EXPECT_TRUE(RenderDocument(document, bitmap, options, error)) << error;
  return bitmap;
}

std::string Vec(const HostVector& v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// One pixel looking along +Z from the camera at position: its ray is the camera's axis.
TEST(Render, UniformAbsorberFollowsBeerLambert) {
  // Matches the Absorber's setting 1 in the scene, so the expected pixel is exp(-0.3 times the
  // path).
  constexpr double kSigma = 0.3;  // per scene unit
  struct Case {
    const char* what;
    HostVector camera, backdrop;
    double backdropRadius;
    // The absorber has radius 2 at z 10. One unit off the axis, the chord is 2 times sqrt(4 - 1),
    // which is 2 sqrt 3.
    double path;  // length of the axis inside the absorber, scene units
  } cases[] = {
      {"chord through the centre", {0, 0, 0}, {0, 0, 30}, 5, 4},
      {"chord 1 off the centre", {1, 0, 0}, {1, 0, 30}, 5, 2 * std::sqrt(3.0)},
      {"camera inside", {0, 0, 10}, {0, 0, 30}, 5, 2},
      {"backdrop inside ends the segment", {0, 0, 0}, {0, 0, 11}, 0.5, 2.5},
  };
  for (const Case& c : cases) {
    const auto document = LoadScene(R"({"materials": [
        {"name": "Absorber", "plugin": 100, "settings": {"1": 0.3}},
        {"name": "White", "plugin": 100, "settings": {"2": [1, 1, 1], "3": {"int": 0}}}],
      "objects": [
        {"name": "Camera", "type": "camera", "position": )" + Vec(c.camera) + R"(},
        {"name": "Haze", "type": "sphere", "radius": 2, "position": [0, 0, 10], "tags": [{"texture": "Absorber"}]},
        {"name": "Backdrop", "type": "sphere", "radius": )" + std::to_string(c.backdropRadius) +
                                         R"(, "position": )" + Vec(c.backdrop) +
                                         R"(, "tags": [{"texture": "White"}]}]})");
    ASSERT_NE(document, nullptr);
    const HostVector pixel = Render(*document, 1, 1, 1).Pixel(0, 0);
    // For the centre chord the path is 4, so the expected value is exp(-1.2), about 0.301.
    const double expected = std::exp(-kSigma * c.path);
    EXPECT_NEAR(pixel.x, expected, 1e-12) << c.what;
    EXPECT_NEAR(pixel.z, expected, 1e-12) << c.what;
    // Each case produces exactly one volume segment, so the volume hook runs once.
    EXPECT_EQ(TestMaterialOf(*document, "Absorber").volumeCalls, 1) << c.what;
  }
}

// A diffuse ball of reflectance 0.5 straight ahead, seen at the point whose normal faces the
// camera, lit by a distant light of brightness 2 shining along (sin h, 0, cos h).
TEST(Render, DiffuseBodyFollowsLambertsCosine) {
  struct Case {
    const char* what;
    double heading;
    const char* extra;
    // Reflectance 0.5 times brightness 2 times the cosine: 1 at 0 degrees and 0.5 at 60 degrees.
    double expected;
  } cases[] = {
      {"light from behind the camera", 0, "", 1.0},
      {"light at 60 degrees", 60, "", 0.5},
      {"light from behind the ball", 120, "", 0.0},
      {"light blocked", 0, R"(, {"name": "Blocker", "type": "sphere", "radius": 1, "position": [0, 0, -10]})", 0.0},
  };
  for (const Case& c : cases) {
    const auto document = LoadScene(R"({"materials": [{"name": "Grey", "type": "diffuse", "color": [0.5, 0.5, 0.5]}],
      "objects": [
        {"name": "Camera", "type": "camera"},
        {"name": "Ball", "type": "sphere", "radius": 1, "position": [0, 0, 5], "tags": [{"texture": "Grey"}]},
        {"name": "Sun", "type": "distant_light", "brightness": 2, "rotation": [)" +
                                         std::to_string(c.heading) + ", 0, 0]}" + c.extra + "]}");
    ASSERT_NE(document, nullptr);
    const HostVector pixel = Render(*document, 1, 1, 1).Pixel(0, 0);
    EXPECT_NEAR(pixel.x, c.expected, 1e-12) << c.what;
    EXPECT_NEAR(pixel.y, c.expected, 1e-12) << c.what;
  }
}

// A diffuse planet inside a scattering shell whose volume hook asks for the light at each
// segment (so Illuminate calls the shell's own transparency hook on the same thread).
constexpr const char* kPlanetScene = R"({"materials": [
    {"name": "Ground", "type": "diffuse", "color": [0.3, 0.25, 0.2]},
    {"name": "Air", "plugin": 100, "settings": {"1": 0.05, "5": true}}],
  "objects": [
    {"name": "Camera", "type": "camera", "fov": 50},
    {"name": "Planet", "type": "sphere", "radius": 10, "position": [0, 0, 40], "tags": [{"texture": "Ground"}],
     "children": [{"name": "Shell", "type": "sphere", "radius": 13, "tags": [{"texture": "Air"}]}]},
    {"name": "Sun", "type": "distant_light", "rotation": [-60, 20, 0]},
    {"name": "Lamp", "type": "point_light", "position": [20, 10, 20], "color": [0.4, 0.5, 1]}]})";

TEST(RenderThreads, ImageIsBitIdenticalForOneAndEightThreads) {
  const auto document = LoadScene(kPlanetScene);
  ASSERT_NE(document, nullptr);
  const HostBitmap one = Render(*document, 1, 40, 30);
  const HostBitmap eight = Render(*document, 8, 40, 30);
  ASSERT_EQ(one.Samples().size(), eight.Samples().size());
  // The images are compared bit for bit, so results must not depend on how rows are split among
  // threads.
  EXPECT_EQ(std::memcmp(one.Samples().data(), eight.Samples().data(), one.Samples().size() * sizeof(double)), 0);

  TestMaterial& air = TestMaterialOf(*document, "Air");
  EXPECT_GT(air.transparencyCalls, 0) << "the scene exercises nested hooks";
  EXPECT_GT(one.Pixel(20, 15).x, 0.0);
  // Two renders of the same document, each of which must begin and end the air material once.
  EXPECT_EQ(air.beginCalls, 2);
  EXPECT_EQ(air.endCalls, 2);
}

TEST(RenderThreads, EachWorkerHasItsOwnThreadIndex) {
  constexpr int32_t kThreads = 8;
  const auto document = LoadScene(kPlanetScene);
  ASSERT_NE(document, nullptr);
  Render(*document, kThreads, 16, 64);

  TestMaterial& air = TestMaterialOf(*document, "Air");
  EXPECT_EQ(air.threadCountAtBegin, kThreads);
  // Counts the thread count read with a null record while the render is being prepared.
  EXPECT_EQ(air.threadCountWithoutRecord, kThreads);
  for (const int32_t count : air.ThreadCountsSeen()) EXPECT_EQ(count, kThreads);
  std::map<std::thread::id, int32_t> indexOfThread;
  std::map<int32_t, std::thread::id> threadOfIndex;
  for (const auto& [thread, index] : air.ThreadsSeen()) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, kThreads);
    // map::emplace keeps an existing entry, so a thread seen with two indices makes the stored
    // index differ.
    EXPECT_EQ(indexOfThread.emplace(thread, index).first->second, index) << "one index per thread";
    EXPECT_EQ(threadOfIndex.emplace(index, thread).first->second, thread) << "one thread per index";
  }
  EXPECT_FALSE(indexOfThread.empty());
}

TEST(Render, FailedBeginRenderStopsTheRender) {
  const auto document = LoadScene(R"({"materials": [
      {"name": "A", "plugin": 100}, {"name": "B", "plugin": 100, "settings": {"4": {"int": -100}}},
      {"name": "C", "plugin": 100}],
    "objects": [{"name": "Camera", "type": "camera"},
      {"name": "Ball", "type": "sphere", "radius": 1, "position": [0, 0, 5], "tags": [{"texture": "A"}]}]})");
  ASSERT_NE(document, nullptr);
  HostBitmap bitmap(4, 4);
  std::string error;
  RenderOptions options;
  options.progress = ProgressDisplay::kNever;
  EXPECT_FALSE(RenderDocument(*document, bitmap, options, error));
  // The B material's setting 4 makes its BeginRender answer -100, which is reported in the error.
  EXPECT_EQ(error, "material \"B\" failed to begin the render (code -100)");

  TestMaterial& a = TestMaterialOf(*document, "A");
  TestMaterial& b = TestMaterialOf(*document, "B");
  TestMaterial& c = TestMaterialOf(*document, "C");
  // RenderInfo runs once per plug-in material during preparation, before any BeginRender.
  EXPECT_EQ(a.renderInfoCalls + b.renderInfoCalls + c.renderInfoCalls, 3);
  EXPECT_EQ(a.beginCalls + b.beginCalls, 2);
  // Begins stop at the first failure, so C, listed after B, is never begun.
  EXPECT_EQ(c.beginCalls, 0);
  EXPECT_EQ(a.endCalls, 1) << "what began is ended";
  // B failed to begin and C never began, so neither is ended.
  EXPECT_EQ(b.endCalls + c.endCalls, 0);
  EXPECT_EQ(a.surfaceCalls + a.volumeCalls, 0) << "nothing was sampled";
}

TEST(Render, ADocumentWithoutCameraIsAnError) {
  HostDocument document;
  HostBitmap bitmap(2, 2);
  std::string error;
  // An empty document with default options fails before any rendering.
  EXPECT_FALSE(RenderDocument(document, bitmap, {}, error));
  EXPECT_EQ(error, "the document has no camera");
}

}  // namespace
}  // namespace minihost
