// The atmosphere material's render binding, through the loaded module in a host whose render
// table and include/exclude library are scripted: render start (settings, thread count, light
// selection, one model copy per thread and the growth of their array), render end, the
// per-sample hooks and the illumination they ask for, and message 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "atmosphere_model.h"
#include "module_test_support.h"
#include "modules/module_scope.h"
#include "scripted_render.h"

namespace minihost::testing {
namespace {

constexpr int32_t kOk = INITRENDERRESULT_OK;
constexpr int32_t kOutOfMemory = INITRENDERRESULT_OUTOFMEMORY;
constexpr int32_t kUnknownError = INITRENDERRESULT_UNKNOWNERROR;
constexpr size_t kRecordBytes = sizeof(scattering::AtmosphereModel);

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool Same(const HostVector& a, const HostVector& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool IsZero(const HostVector& v) { return Same(v, HostVector{0.0, 0.0, 0.0}); }

// One volume sample of the scripted render: a ray that grazes the default planet's atmosphere
// 0.3 scene units (about 19 km) above the ground of a planet centred at the object's offset.
struct Sample {
  explicit Sample(const HostObject* object, HostVector offset = {0.0, 0.0, 0.0}) {
    rayObject.link = object;
    rayObject.mg = HostMatrix{offset, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    vd.ray.p = HostVector{offset.x, offset.y + 100.3, offset.z - 200.0};
    vd.ray.v = HostVector{0.0, 0.0, 1.0};
    vd.dist = 400.0;
    vd.op = &rayObject;
    vd.col = HostVector{0.25, 0.5, 0.75};
    vd.trans = HostVector{0.125, 0.125, 0.125};
  }
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;

  HostRayObject rayObject{};
  HostVolumeData vd{};
};

class RenderBindingTest : public AtmosphereModuleTest {
 protected:
  void SetUp() override {
    HostConfig config = QuietConfig();
    config.renderTable = ScriptedRender::Table();
    config.coreTable = ScriptedRender::CoreTable();
    OpenAndStart(config);
    host().Registry().SetLibrary(HOST_LIBRARY_INCLUDE_LIST, ScriptedRender::IncludeListLibrary());
    material_ = CreateAtmosphere(host());
    ASSERT_NE(material_, nullptr);
  }

  const HostMaterialHooks& Hooks() { return host().Materials().KindOf(*material_)->hooks; }
  int Owner() { return host().Materials().KindOf(*material_)->owner; }
  void* Data() { return host().Materials().DataOf(*material_); }

  // Render start of node (the material by default; null: a node without settings) with the
  // render's sample record, or none.
  int32_t BeginRender(HostMaterial* node, bool withRecord = true) {
    ModuleScope scope(Owner());
    const HostInitRenderRecord irs{withRecord ? &renderRecord_ : nullptr, Document()};
    return Hooks().BeginRender(Data(), node, &irs);
  }
  int32_t BeginRender() { return BeginRender(material_); }
  void EndRender() {
    ModuleScope scope(Owner());
    Hooks().EndRender(Data(), material_);
  }
  void ShadeSurface(HostVolumeData& vd) {
    ModuleScope scope(Owner());
    Hooks().ShadeSurface(Data(), material_, &vd);
  }
  void ShadeTransparency(HostVolumeData& vd) {
    ModuleScope scope(Owner());
    Hooks().ShadeTransparency(Data(), material_, &vd);
  }
  void ShadeVolume(HostVolumeData& vd) {
    ModuleScope scope(Owner());
    Hooks().ShadeVolume(Data(), material_, &vd);
  }

  // An include list under ATMOSPHERE_LIGHTS whose object set holds objects.
  void SetLightList(std::vector<const HostObject*> objects) {
    material_->settings.entries[ATMOSPHERE_LIGHTS] = HostIncludeList{};
    script_.setObjects = std::move(objects);
  }
  const HostIncludeList* StoredLightList() const {
    return material_->settings.Find<HostIncludeList>(ATMOSPHERE_LIGHTS);
  }
  HostDocument* Document() { return reinterpret_cast<HostDocument*>(&document_); }

  // Whether the thread of this index has a model copy: its transparency hook then answers the
  // grazing segment's transmittance, below 1; without one all light passes.
  bool HasModelAt(int32_t index) {
    Sample sample(script_.Object(3));
    script_.threadIndex = index;
    ShadeTransparency(sample.vd);
    script_.threadIndex = 0;
    return sample.vd.trans.x < 1.0;
  }
  // Exactly n copies.
  bool HoldsModels(int32_t n) { return (n == 0 || HasModelAt(n - 1)) && !HasModelAt(n); }

  // The live blocks that a file of the module asked for.
  std::vector<LiveBlock> BlocksFrom(const std::string& file) {
    std::vector<LiveBlock> blocks;
    for (const LiveBlock& block : host().Allocator().LiveBlocks())
      if (EndsWith(block.file, "/" + file)) blocks.push_back(block);
    return blocks;
  }
  std::vector<LiveBlock> ModelBlocks() { return BlocksFrom("atmosphere_render.cpp"); }
  std::vector<LiveBlock> SelectionBlocks() { return BlocksFrom("light_selection.cpp"); }
  int64_t Requests() { return host().Allocator().Requests(); }

  // A new material in place of the fixture's.
  void ReplaceMaterial() {
    host().Materials().Destroy(material_);
    material_ = CreateAtmosphere(host());
    ASSERT_NE(material_, nullptr);
  }

  // The lights that the illumination of each integration point visits, for the default
  // 8 steps.
  std::vector<const HostLight*> PerPoint(std::vector<const HostLight*> lights) const {
    std::vector<const HostLight*> all;
    for (int step = 0; step < 8; ++step) all.insert(all.end(), lights.begin(), lights.end());
    return all;
  }
  // The lights a volume sample has illuminated, newest calls only.
  std::vector<const HostLight*> LightsOfOneSample() {
    script_.illuminateCalls.clear();
    Sample sample(script_.Object(3));
    ShadeVolume(sample.vd);
    return script_.IlluminatedLights();
  }

  ScriptedRender script_;
  HostMaterial* material_ = nullptr;
  HostVolumeData renderRecord_{};

 private:
  char document_ = 0;
};

using RenderStartTest = RenderBindingTest;

TEST_F(RenderStartTest, WithoutSettingsContainerAnswersUnknownErrorAndKeepsBothArrays) {
  SetLightList({script_.Object(0), script_.Object(2)});
  script_.threadCount = 8;
  ASSERT_EQ(BeginRender(), kOk);
  const std::vector<const HostLight*> before = LightsOfOneSample();
  const int64_t requests = Requests();

  script_.threadCount = 3;
  EXPECT_EQ(BeginRender(nullptr), kUnknownError);
  EXPECT_EQ(script_.threadCountAskedWith.size(), 1u) << "nothing is asked without settings";
  EXPECT_EQ(Requests(), requests);
  EXPECT_TRUE(HoldsModels(8));
  EXPECT_EQ(LightsOfOneSample(), before);
}

// The selection stays empty, so every light of the render is illuminated (from the highest
// index down, as the sample visits them).
TEST_F(RenderStartTest, WithoutUsableListEveryLightIsIlluminated) {
  const std::vector<const HostLight*> all = {script_.Light(2), script_.Light(1), script_.Light(0)};
  struct Case {
    const char* name;
    bool list;
    bool withRecord;
    bool library;
    bool buildsSet;
    std::vector<const HostObject*> named;
    int setsBuilt;
  };
  const std::vector<Case> cases = {
      {"no light list", false, true, true, true, {}, 0},
      {"no sample record at render start", true, false, true, true, {script_.Object(1)}, 0},
      {"no include/exclude library", true, true, false, true, {script_.Object(1)}, 0},
      {"the library builds no set", true, true, true, false, {script_.Object(1)}, 0},
      {"the list names no light's object", true, true, true, true, {script_.Object(3)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    material_->settings.entries.erase(ATMOSPHERE_LIGHTS);
    if (c.list) SetLightList(c.named);
    host().Registry().SetLibrary(HOST_LIBRARY_INCLUDE_LIST,
                                 c.library ? ScriptedRender::IncludeListLibrary() : nullptr);
    script_.buildsSet = c.buildsSet;
    script_.setsBuilt = script_.setsFreed = 0;
    EXPECT_EQ(BeginRender(material_, c.withRecord), kOk);
    EXPECT_EQ(script_.setsBuilt, c.setsBuilt);
    EXPECT_EQ(script_.setsFreed, script_.setsBuilt);
    EXPECT_EQ(LightsOfOneSample(), PerPoint(all));
    EndRender();
  }
}

TEST_F(RenderStartTest, ListNamingTwoOfThreeLightsSelectsExactlyThose) {
  // The set also names an object that carries no light.
  SetLightList({script_.Object(2), script_.Object(3), script_.Object(0)});
  ASSERT_EQ(BeginRender(), kOk);
  EXPECT_EQ(script_.listGiven, StoredLightList());
  EXPECT_EQ(script_.documentGiven, Document());
  EXPECT_EQ(script_.flagsGiven, -1);
  EXPECT_EQ(script_.setsBuilt, 1);
  EXPECT_EQ(script_.setsFreed, 1);
  EXPECT_EQ(script_.threadCountAskedWith, std::vector<const HostVolumeData*>{&renderRecord_});
  EXPECT_EQ(LightsOfOneSample(), PerPoint({script_.Light(2), script_.Light(0)}));
  // Room for the whole set (3 handles) in one request.
  const std::vector<LiveBlock> selection = SelectionBlocks();
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(selection[0].size, 3 * sizeof(const HostLight*));
}

// Copies are appended one at a time into an array that grows from nothing to 16 records and
// then to (capacity + 1) * 3 / 2 rounded up to a multiple of 16.
TEST_F(RenderStartTest, ThreadCountDecidesCopiesAndEnlargements) {
  struct Case {
    int32_t threads;
    int32_t answer;
    int64_t requests;
    int64_t capacity;
  };
  for (const Case& c : std::vector<Case>{{8, kOk, 1, 16},
                                         {16, kOk, 1, 16},
                                         {17, kOk, 2, 32},
                                         {0, kOk, 0, 0},
                                         {-1, kOutOfMemory, 0, 0}}) {
    SCOPED_TRACE("threads " + std::to_string(c.threads));
    ReplaceMaterial();
    script_.threadCount = c.threads;
    const int64_t requests = Requests();
    EXPECT_EQ(BeginRender(), c.answer);
    EXPECT_EQ(Requests() - requests, c.requests);
    const std::vector<LiveBlock> blocks = ModelBlocks();
    ASSERT_EQ(blocks.size(), c.capacity > 0 ? 1u : 0u);
    if (c.capacity > 0) {
      EXPECT_EQ(blocks[0].size, c.capacity * kRecordBytes);
    }
    EXPECT_TRUE(HoldsModels(c.threads > 0 ? c.threads : 0));
    EndRender();
  }
}

TEST_F(RenderStartTest, RenderEndEmptiesAndKeepsStorageForTheNextRender) {
  SetLightList({script_.Object(0), script_.Object(1)});
  script_.threadCount = 8;
  ASSERT_EQ(BeginRender(), kOk);
  const std::vector<LiveBlock> models = ModelBlocks();
  const std::vector<LiveBlock> selection = SelectionBlocks();
  ASSERT_EQ(models.size(), 1u);
  ASSERT_EQ(selection.size(), 1u);
  const int64_t frees = host().Allocator().Frees();

  EndRender();
  EXPECT_FALSE(HasModelAt(0));
  EXPECT_EQ(host().Allocator().Frees(), frees);
  EXPECT_EQ(ModelBlocks()[0].address, models[0].address);
  EXPECT_EQ(SelectionBlocks()[0].address, selection[0].address);

  const int64_t requests = Requests();
  ASSERT_EQ(BeginRender(), kOk);
  EXPECT_EQ(Requests(), requests);
  EXPECT_TRUE(HoldsModels(8));
}

TEST_F(RenderStartTest, SecondStartWithoutEndHoldsOnlyWhatItChose) {
  SetLightList({script_.Object(0), script_.Object(2)});
  script_.threadCount = 8;
  ASSERT_EQ(BeginRender(), kOk);
  SetLightList({script_.Object(1)});
  script_.threadCount = 3;
  ASSERT_EQ(BeginRender(), kOk);
  EXPECT_TRUE(HoldsModels(3));
  EXPECT_EQ(LightsOfOneSample(), PerPoint({script_.Light(1)}));
}

// The calls of one render start as the host sees them: the thread count before anything of
// the lights; the object set built, counted and room for all of it reserved before the first
// light is tested; the set released before the copies are made; the copies' array grown from
// 16 records to 32 and then to 64 for 33 threads, (capacity + 1) * 3 / 2 rounded up to 16 (49
// records and not 48 from 32), each growth giving the old storage back.
TEST_F(RenderStartTest, CallsTheHostInOrderAndGrowsTheCopiesByHalfTheCapacityPlusOne) {
  SetLightList({script_.Object(2), script_.Object(3), script_.Object(0)});
  script_.threadCount = 33;
  script_.callLog.clear();
  ASSERT_EQ(BeginRender(), kOk);
  const std::vector<std::string>& calls = script_.callLog;
  std::vector<std::string> withoutCounts;
  for (const std::string& call : calls)
    if (call != "LightCount") withoutCounts.push_back(call);
  auto models = [](int64_t records) {
    return "Alloc atmosphere_render.cpp " + std::to_string(records * kRecordBytes);
  };
  const std::string selection = "Alloc light_selection.cpp " + std::to_string(3 * sizeof(void*));
  EXPECT_EQ(withoutCounts,
            (std::vector<std::string>{
                "ThreadCount", "BuildObjectSet", "Count", selection,
                "LightByIndex 0", "LightObject", "Contains",
                "LightByIndex 1", "LightObject", "Contains",
                "LightByIndex 2", "LightObject", "Contains",
                "FreeObjectSet",
                models(16), models(32), "Free atmosphere_render.cpp",
                models(64), "Free atmosphere_render.cpp"}));
  auto position = [&](const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  EXPECT_LT(position(selection), position("LightCount"));
  EXPECT_LT(position("LightCount"), position("LightByIndex 0"));
  EXPECT_TRUE(HoldsModels(33));
}

// Destruction gives back the light selection's storage, then the copies', then the node's own
// block.
TEST_F(RenderStartTest, DestructionGivesBackTheSelectionThenTheCopiesThenTheNode) {
  SetLightList({script_.Object(0)});
  script_.threadCount = 2;
  ASSERT_EQ(BeginRender(), kOk);
  EndRender();
  script_.callLog.clear();
  host().Materials().Destroy(material_);
  material_ = nullptr;
  EXPECT_EQ(script_.callLog, (std::vector<std::string>{"Free light_selection.cpp",
                                                       "Free atmosphere_render.cpp",
                                                       "Free atmosphere.cpp"}));
}

// Every request that render start makes (room for the selection, the 16 and the 32 copies of
// 17 threads), failed in turn: OUTOFMEMORY, nothing leaked, and the next render succeeds.
TEST_F(RenderStartTest, EveryFailedRequestAnswersOutOfMemoryAndTheNextRenderSucceeds) {
  script_.threadCount = 17;
  int64_t failed = 0;
  for (int64_t nth = 1; nth < 10; ++nth) {
    SCOPED_TRACE("request " + std::to_string(nth));
    ReplaceMaterial();
    SetLightList({script_.Object(0), script_.Object(2)});
    script_.setsBuilt = script_.setsFreed = 0;
    const int64_t requests = Requests();
    host().Allocator().FailNthRequest(nth);
    const int32_t answer = BeginRender();
    const bool hit = Requests() - requests >= nth;
    host().Allocator().FailNthRequest(0);
    EXPECT_EQ(script_.setsFreed, script_.setsBuilt);
    if (!hit) {
      EXPECT_EQ(answer, kOk);
      break;
    }
    ++failed;
    EXPECT_EQ(answer, kOutOfMemory);
    EXPECT_EQ(BeginRender(), kOk);
    EXPECT_TRUE(HoldsModels(17));
    EXPECT_EQ(LightsOfOneSample(), PerPoint({script_.Light(2), script_.Light(0)}));
    EndRender();
  }
  EXPECT_EQ(failed, 3);
  host().Materials().Destroy(material_);
  material_ = nullptr;
  EXPECT_TRUE(ModelBlocks().empty());
  EXPECT_TRUE(SelectionBlocks().empty());
  EXPECT_EQ(host().Allocator().BadFrees(), 0);
}

using SampleHookTest = RenderBindingTest;

TEST_F(SampleHookTest, DeclaresTransparencyAndVolumeAndTheSurfaceLetsAllLightThrough) {
  {
    ModuleScope scope(Owner());
    EXPECT_EQ(Hooks().RenderInfo(Data(), material_), 0x20000004u);
  }
  ASSERT_EQ(BeginRender(), kOk);
  Sample sample(script_.Object(3));
  ShadeSurface(sample.vd);
  EXPECT_TRUE(Same(sample.vd.trans, {1.0, 1.0, 1.0}));
  EXPECT_TRUE(Same(sample.vd.col, {0.25, 0.5, 0.75}));
}

// The model records live in the host block of the copies: a thread's sample rewrites its own
// copy's world-space planet centre while it runs, no other copy, and leaves it as found.
TEST_F(SampleHookTest, ThreadThreeUsesOnlyTheThirdCopy) {
  script_.threadCount = 4;
  ASSERT_EQ(BeginRender(), kOk);
  const std::vector<LiveBlock> blocks = ModelBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  const auto* records = static_cast<const unsigned char*>(blocks[0].address);
  const std::vector<unsigned char> before(records, records + 4 * kRecordBytes);
  std::vector<unsigned char> during;
  script_.duringIlluminate = [&](HostVolumeData*) {
    if (during.empty()) during.assign(records, records + 4 * kRecordBytes);
  };
  auto copyChanged = [&](const std::vector<unsigned char>& bytes, int copy) {
    return std::memcmp(bytes.data() + copy * kRecordBytes, before.data() + copy * kRecordBytes,
                       kRecordBytes) != 0;
  };

  Sample reference(script_.Object(3), {0.0, 0.0, 5.0});
  ShadeVolume(reference.vd);
  during.clear();
  script_.threadIndex = 3;
  script_.threadIndexCalls = 0;
  Sample sample(script_.Object(3), {0.0, 0.0, 5.0});
  ShadeVolume(sample.vd);
  EXPECT_EQ(script_.threadIndexCalls, 1);
  ASSERT_FALSE(during.empty());
  EXPECT_TRUE(copyChanged(during, 3));
  for (int copy : {0, 1, 2}) EXPECT_FALSE(copyChanged(during, copy)) << "copy " << copy;
  const std::vector<unsigned char> after(records, records + 4 * kRecordBytes);
  for (int copy : {0, 1, 2, 3}) EXPECT_FALSE(copyChanged(after, copy)) << "copy " << copy;
  EXPECT_TRUE(Same(sample.vd.col, reference.vd.col));
  EXPECT_TRUE(Same(sample.vd.trans, reference.vd.trans));
  EXPECT_FALSE(IsZero(sample.vd.col));

  Sample transmitted(script_.Object(3), {0.0, 0.0, 5.0});
  ShadeTransparency(transmitted.vd);
  EXPECT_TRUE(Same(transmitted.vd.trans, reference.vd.trans));
  EXPECT_TRUE(Same(transmitted.vd.col, {0.25, 0.5, 0.75}));
}

// A thread without a copy reads nothing outside the array: its samples show no atmosphere,
// the colour left as it is and all light let through.
TEST_F(SampleHookTest, ThreadWithoutCopySeesNoAtmosphere) {
  script_.threadCount = 4;
  for (const bool rendering : {false, true}) {
    if (rendering) {
      ASSERT_EQ(BeginRender(), kOk);
    }
    for (const int32_t index : {-1, 4, 1000, std::numeric_limits<int32_t>::min()}) {
      if (!rendering && index == -1) continue;
      SCOPED_TRACE("index " + std::to_string(index) + (rendering ? " rendering" : " idle"));
      script_.threadIndex = index;
      script_.illuminateCalls.clear();
      Sample volume(script_.Object(3));
      ShadeVolume(volume.vd);
      Sample transparency(script_.Object(3));
      ShadeTransparency(transparency.vd);
      for (const Sample* s : {&volume, &transparency}) {
        EXPECT_TRUE(Same(s->vd.col, {0.25, 0.5, 0.75}));
        EXPECT_TRUE(Same(s->vd.trans, {1.0, 1.0, 1.0}));
      }
      EXPECT_TRUE(script_.illuminateCalls.empty());
    }
  }
}

// Two objects carry the material. A shadow ray of a sample in the first meets the second, so
// the renderer asks the second's transparency on the same thread, inside the first sample.
TEST_F(SampleHookTest, NestedSampleOfAnotherObjectLeavesTheOuterSampleUnchanged) {
  ASSERT_EQ(BeginRender(), kOk);
  Sample plain(script_.Object(0));
  ShadeVolume(plain.vd);
  ASSERT_FALSE(IsZero(plain.vd.col));

  int nested = 0;
  Sample other(script_.Object(1), {1000.0, 0.0, 0.0});
  script_.duringIlluminate = [&](HostVolumeData*) {
    ++nested;
    other.vd.trans = {0.0, 0.0, 0.0};
    ShadeTransparency(other.vd);
    EXPECT_LT(other.vd.trans.x, 1.0) << "the nested sample sees its own object's atmosphere";
  };
  Sample outer(script_.Object(0));
  ShadeVolume(outer.vd);
  EXPECT_GT(nested, 0);
  EXPECT_TRUE(Same(outer.vd.col, plain.vd.col));
  EXPECT_TRUE(Same(outer.vd.trans, plain.vd.trans));
}

// Each illumination is asked with the 14 arguments of a shadowed light query, zeroed outputs
// and the object being rendered cleared; the object is back afterwards whatever the answer.
TEST_F(SampleHookTest, IlluminationClearsTheObjectAndPassesTheShadowFlags) {
  ASSERT_EQ(BeginRender(), kOk);
  for (const bool reached : {true, false}) {
    SCOPED_TRACE(reached ? "reached" : "not reached");
    script_.reached = reached;
    script_.illuminateCalls.clear();
    Sample sample(script_.Object(0));
    ShadeVolume(sample.vd);
    EXPECT_EQ(sample.vd.op, &sample.rayObject);
    EXPECT_EQ(IsZero(sample.vd.col), !reached);
    ASSERT_EQ(script_.illuminateCalls.size(), 8u * ScriptedRender::kLights);
    for (const IlluminateCall& call : script_.illuminateCalls) {
      EXPECT_EQ(call.vd, &sample.vd);
      EXPECT_EQ(call.objectDuringCall, nullptr);
      EXPECT_TRUE(IsZero(call.colourOnEntry) && IsZero(call.directionOnEntry));
      for (const HostVector& zero : call.zeros) EXPECT_TRUE(IsZero(zero));
      EXPECT_EQ(call.flags, 0x100001u);
      EXPECT_TRUE(call.hitIdGiven);
      EXPECT_EQ(call.hitIdOnEntry, 0);
      EXPECT_EQ(call.rayBits, 0x80u);
      EXPECT_FALSE(call.cosine);
      EXPECT_EQ(call.extra, nullptr);
    }
  }
}

// Render threads at once, each with its own index, answer what one thread answers alone.
TEST_F(SampleHookTest, ThreadedSamplesMatchOneThread) {
  constexpr int kThreads = 8;
  constexpr int kSamplesPerThread = 20;
  script_.threadCount = kThreads;
  script_.recordCalls = false;
  ASSERT_EQ(BeginRender(), kOk);
  Sample reference(script_.Object(0));
  ShadeVolume(reference.vd);

  std::vector<HostVector> colours(kThreads * kSamplesPerThread);
  std::vector<std::thread> workers;
  for (int32_t t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      int32_t index = t;
      for (int s = 0; s < kSamplesPerThread; ++s) {
        Sample sample(script_.Object(0));
        sample.vd.hostPrivate = &index;
        ShadeVolume(sample.vd);
        colours[t * kSamplesPerThread + s] = sample.vd.col;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const HostVector& colour : colours) EXPECT_TRUE(Same(colour, reference.vd.col));
}

using MessageTest = RenderBindingTest;

TEST_F(MessageTest, Message20RecomputesDerivedValuesWithoutTrapping) {
  material_->settings.entries[ATMOSPHERE_RADIUS] = 100.0;
  material_->settings.entries[ATMOSPHERE_RADIUS_KM] = 0.0;
  auto message = [&](int32_t id) {
    ModuleScope scope(Owner());
    return Hooks().Message(Data(), material_, id, nullptr);
  };
  auto stored = [&](int32_t id) { return *material_->settings.Find<double>(id); };
  const double unitsPerKm = stored(ATMOSPHERE_UNITS_PER_KM);

  EXPECT_TRUE(message(21));  // the base's answer; nothing recomputed
  EXPECT_EQ(stored(ATMOSPHERE_UNITS_PER_KM), unitsPerKm);

  EXPECT_TRUE(message(HOST_MESSAGE_UPDATE_DERIVED_VALUES));
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(stored(ATMOSPHERE_UNITS_PER_KM), inf);
  EXPECT_EQ(stored(ATMOSPHERE_LAYER_A + LAYER_SCALE_HEIGHT_UNITS), inf);
  EXPECT_EQ(stored(ATMOSPHERE_LAYER_B + LAYER_SCALE_HEIGHT_UNITS), inf);
  EXPECT_EQ(stored(ATMOSPHERE_KM_PER_UNIT), 0.0);
}

}  // namespace
}  // namespace minihost::testing
