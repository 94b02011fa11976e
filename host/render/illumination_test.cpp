/*
 * Tests the illumination helpers through the render table, as a material would use it. Each test
 * loads a small JSON scene with test materials and prepares it for two threads. It then checks the
 * colour, direction and reach that Illuminate answers, the shadow segments handed to the haze
 * material, and the thread and light queries.
 */
#include "render/illumination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/sample_queries.h"
#include "formats/scene_file.h"
#include "render/test_materials.h"

namespace minihost {
namespace {

using testing::TestMaterial;

constexpr uint32_t kShadowFlags = ILLUMINATEFLAGS_SHADOW | ILLUMINATEFLAGS_DISABLESHADOWMAP_CORRECTION;

// A point lamp at (0, 10, 0) and a sun straight above, both of colour (2, 1, 0.5), with the
// given bodies: a diffuse sphere "Wall" and a test material "Haze" absorbing 0.5 per unit.
class Illumination : public ::testing::Test {
 protected:
  // The lamp's colour (1, 0.5, 0.25) at brightness 2 gives (2, 1, 0.5), the sun's colour, so every
  // case expects the same unfiltered colour. bodies is appended inside the objects array and must
  // begin with a comma.
  void Load(const std::string& bodies) {
    const std::string text = R"({"materials": [
        {"name": "Stone", "type": "diffuse"},
        {"name": "HazeMaterial", "plugin": 100, "settings": {"1": 0.5}}],
      "objects": [
        {"name": "Lamp", "type": "point_light", "position": [0, 10, 0], "color": [1, 0.5, 0.25], "brightness": 2},
        {"name": "Sun", "type": "distant_light", "rotation": [0, 90, 0], "color": [2, 1, 0.5]})" +
                             bodies + "]}";
    LocatedError fileError;
    document_ = LoadSceneText(text, "illumination.json", testing::MakeTestMaterial, fileError);
    ASSERT_NE(document_, nullptr) << fileError.Line();
    std::string error;
    // Two threads, which ThreadCount answers in the last test.
    ASSERT_TRUE(PrepareRenderContext(*document_, 2, render_, error)) << error;
  }

  struct Answer {
    bool reached;
    HostVector colour, direction;
  };

  // Asks the render table, as a material would, with a sample record whose object is op.
  Answer Illuminate(const char* lightName, const HostVector& point, const HostRayObject* op,
                    uint32_t flags = kShadowFlags) {
    HostVolumeData vd = MakeSampleRecord(render_, nullptr, {{0, 0, 0}, {0, 0, 1}}, 1.0, op);
    const HostRenderTable& table = *testing::RenderTable();
    const HostLight* light = nullptr;
    // The light is found by comparing LightObject with the named document object; an unknown name
    // leaves it null.
    for (int32_t i = 0; i < table.LightCount(&vd); ++i) {
      if (table.LightObject(table.LightByIndex(&vd, i)) == document_->FindObject(lightName)) {
        light = table.LightByIndex(&vd, i);
      }
    }
    Answer answer{};
    const HostVector zero{0, 0, 0};
    int64_t hitId = 0;
    answer.reached = table.Illuminate(&vd, light, &answer.colour, &answer.direction, &point, &zero,
                                      &zero, &zero, &zero, flags, &hitId, RAYBIT_CURR_CUSTOM,
                                      false, nullptr);
    return answer;
  }

  // The body's ray object, found by its object's name; null when none matches.
  const HostRayObject* BodyObject(const char* name) const {
    for (const RenderBody& body : render_.bodies) {
      if (body.rayObject.link->name == name) return &body.rayObject;
    }
    return nullptr;
  }

  TestMaterial& Haze() { return testing::TestMaterialOf(*document_, "HazeMaterial"); }

  std::unique_ptr<HostDocument> document_;
  RenderContext render_;
};

void ExpectVector(const HostVector& actual, const HostVector& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

TEST_F(Illumination, UnshadowedLightGivesItsColourAndTheDirectionTowardIt) {
  Load("");
  // Second case: from (3,10,4) the lamp lies at (-3,0,-4), length 5, so the direction is
  // (-0.6,0,-0.8) and the colour is the same as from 10 units away.
  struct Case {
    const char* light;
    HostVector point, direction;
  } cases[] = {
      {"Lamp", {0, 0, 0}, {0, 1, 0}},
      {"Lamp", {3, 10, 4}, {-0.6, 0, -0.8}},  // no falloff with distance
      {"Sun", {5, -7, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const Answer answer = Illuminate(c.light, c.point, nullptr);
    EXPECT_TRUE(answer.reached) << c.light;
    ExpectVector(answer.colour, {2, 1, 0.5}, c.light);
    ExpectVector(answer.direction, c.direction, c.light);
  }
}

TEST_F(Illumination, AnOpaqueBodyBlocksOnlyWhatLiesBetween) {
  Load(R"(, {"name": "Wall", "type": "sphere", "radius": 1, "position": [0, 5, 0], "tags": [{"texture": "Stone"}]})");
  // The wall spans y 4 to 6. From the origin, the lamp's ray crosses it at 4 and 6, short of 10,
  // and so does the sun's ray at any distance. From (0,20,0) the crossings at 14 and 16 lie beyond
  // the lamp, and from (0,8,0) both lie behind the point. With flags 0 no ray is traced.
  struct Case {
    const char* what;
    const char* light;
    HostVector point;
    uint32_t flags;
    bool reached;
  } cases[] = {
      {"lamp behind the wall", "Lamp", {0, 0, 0}, kShadowFlags, false},
      {"sun behind the wall", "Sun", {0, 0, 0}, kShadowFlags, false},
      {"wall beyond the lamp", "Lamp", {0, 20, 0}, kShadowFlags, true},
      {"wall below the point", "Sun", {0, 8, 0}, kShadowFlags, true},
      {"shadows not asked for", "Lamp", {0, 0, 0}, 0, true},
  };
  for (const Case& c : cases) {
    const Answer answer = Illuminate(c.light, c.point, nullptr, c.flags);
    EXPECT_EQ(answer.reached, c.reached) << c.what;
    ExpectVector(answer.colour, c.reached ? HostVector{2, 1, 0.5} : HostVector{0, 0, 0}, c.what);
  }
  // With the wall as the asking object it is passed by, so the lamp reaches the origin.
  EXPECT_TRUE(Illuminate("Lamp", {0, 0, 0}, BodyObject("Wall")).reached) << "the asking wall";
}

TEST_F(Illumination, ATransparentBodyFiltersThroughItsShadowSegment) {
  Load(R"(, {"name": "Haze", "type": "sphere", "radius": 1, "position": [0, 5, 0], "tags": [{"texture": "HazeMaterial"}]})");
  const HostObject* haze = document_->FindObject("Haze");
  // The segment length follows from clipping: from the origin the haze spans 4 to 6 (length 2),
  // and from (0,5.5,0) it runs from the point to 6 (length 0.5). The expected colour is the
  // light's colour times exp(-0.5 times length).
  struct Case {
    const char* what;
    const char* light;
    HostVector point, segmentStart;
    double segmentLength;
  } cases[] = {
      {"lamp through the haze", "Lamp", {0, 0, 0}, {0, 4, 0}, 2},
      {"sun through the haze", "Sun", {0, 0, 0}, {0, 4, 0}, 2},
      {"from inside the haze", "Lamp", {0, 5.5, 0}, {0, 5.5, 0}, 0.5},
  };
  for (const Case& c : cases) {
    // Counted before each case, so each case must add exactly one segment.
    const size_t before = Haze().Segments().size();
    const Answer answer = Illuminate(c.light, c.point, nullptr);
    EXPECT_TRUE(answer.reached) << c.what;
    ExpectVector(answer.colour, HostVector{2, 1, 0.5} * std::exp(-0.5 * c.segmentLength), c.what);
    const auto segments = Haze().Segments();
    ASSERT_EQ(segments.size(), before + 1) << c.what;
    ExpectVector(segments.back().ray.p, c.segmentStart, c.what);
    ExpectVector(segments.back().ray.v, {0, 1, 0}, c.what);
    EXPECT_NEAR(segments.back().dist, c.segmentLength, 1e-12) << c.what;
    EXPECT_EQ(segments.back().object, haze) << c.what;
  }
}

TEST_F(Illumination, TheAskingObjectIsPassedByUnlessTheSampleClearedIt) {
  Load(R"(, {"name": "Haze", "type": "sphere", "radius": 1, "position": [0, 5, 0], "tags": [{"texture": "HazeMaterial"}]})");
  // When the haze itself asks, it is passed by, so its material is never called.
  const Answer asked = Illuminate("Lamp", {0, 0, 0}, BodyObject("Haze"));
  ExpectVector(asked.colour, {2, 1, 0.5}, "asked by the haze itself");
  EXPECT_EQ(Haze().transparencyCalls, 0);
  // With op null the haze filters: exp(-0.5 times 2) = exp(-1), with one call.
  const Answer cleared = Illuminate("Lamp", {0, 0, 0}, nullptr);
  ExpectVector(cleared.colour, HostVector{2, 1, 0.5} * std::exp(-1.0), "object cleared");
  EXPECT_EQ(Haze().transparencyCalls, 1);
}

// A diffuse point under the haze, lit by the lamp above and the sun from above: the lights in
// front of the surface add colour x cosine, each through its shadow segment in the haze; a
// surface that faces away from both traces no shadow ray and gets nothing.
TEST_F(Illumination, DiffuseIrradianceTestsTheCosineBeforeTheShadowRay) {
  Load(R"(, {"name": "Haze", "type": "sphere", "radius": 1, "position": [0, 5, 0], "tags": [{"texture": "HazeMaterial"}]})");
  const HostVolumeData asking = MakeSampleRecord(render_, nullptr, {{0, 0, 0}, {0, 0, 1}}, 1.0, nullptr);
  // Both lights lie straight above, so each cosine is tilted.y = 1/sqrt(2). Each light adds
  // (2,1,0.5) times exp(-1) times the cosine through a 2-unit haze segment, hence the factor 2 and
  // the two calls.
  const HostVector tilted = Normalized(HostVector{0, 1, 1});
  const HostVector lit = DiffuseIrradiance(render_, asking, {0, 0, 0}, tilted);
  ExpectVector(lit, HostVector{2, 1, 0.5} * (2 * std::exp(-1.0) * tilted.y), "lit from above");
  EXPECT_EQ(Haze().transparencyCalls, 2);

  // Facing down, both cosines are -1, so no light is traced and the call count stays 2.
  const HostVector dark = DiffuseIrradiance(render_, asking, {0, 0, 0}, {0, -1, 0});
  ExpectVector(dark, {0, 0, 0}, "facing away");
  EXPECT_EQ(Haze().transparencyCalls, 2) << "no shadow ray behind the surface";
}

TEST_F(Illumination, RenderTableFindsTheRenderAndTheWorker) {
  Load("");
  const HostRenderTable& table = *testing::RenderTable();
  RenderWorker worker;
  // ThreadIndex reads the worker handed in as hostPrivate; the render's own record answers 0.
  worker.render = &render_;
  worker.threadIndex = 1;
  const HostVolumeData vd = MakeSampleRecord(render_, &worker, {{0, 0, 0}, {0, 0, 1}}, 1.0, nullptr);
  EXPECT_EQ(table.ThreadCount(&vd), 2);
  EXPECT_EQ(table.ThreadIndex(&vd), 1);
  EXPECT_EQ(table.ThreadIndex(&render_.renderRecord), 0);
  // A null record has no render to answer for unless a PreparingRenderScope names one.
  EXPECT_EQ(table.ThreadCount(nullptr), 0) << "no render being prepared";
  {
    const PreparingRenderScope preparing(&render_);
    EXPECT_EQ(table.ThreadCount(nullptr), 2);
  }
  EXPECT_EQ(table.LightCount(&vd), 2);
  EXPECT_EQ(table.LightObject(table.LightByIndex(&vd, 0)), document_->FindObject("Lamp"));
  // Indexes outside 0 to LightCount-1 answer null.
  EXPECT_EQ(table.LightByIndex(&vd, 2), nullptr);
  EXPECT_EQ(table.LightByIndex(&vd, -1), nullptr);
}

}  // namespace
}  // namespace minihost
