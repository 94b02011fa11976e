// In-process plug-in materials for the renderer's tests, configured by their settings and
// recording what the renderer asks of them.
#pragma once

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/document.h"
#include "formats/scene_file.h"
#include "model/material.h"
#include "render/sample_queries.h"
#include "model/vector_math.h"

namespace minihost::testing {

// The renderer's answers as a render table, for the test materials to ask as a module does.
inline const HostRenderTable* RenderTable() {
  static const HostRenderTable table = {
      RenderThreadCount, RenderThreadIndex, RenderLightCount, RenderLight, LightObjectOf,
      [](HostVolumeData* vd, const HostLight* light, HostVector* colour, HostVector* direction,
         const HostVector* point, const HostVector*, const HostVector*, const HostVector*,
         const HostVector*, uint32_t flags, int64_t*, uint32_t, bool, void*) {
        return IlluminateSample(vd, light, colour, direction, point,
                                (flags & ILLUMINATEFLAGS_SHADOW) != 0);
      }};
  return &table;
}

constexpr int32_t kTestMaterialId = 100;
// Settings of the test material.
constexpr int32_t kSigma = 1;        // float: absorption per scene unit (default 0)
constexpr int32_t kEmission = 2;     // vector: colour its ShadeSurface writes (default 0)
constexpr int32_t kVolumeInfo = 3;   // int: RenderInfo answer (default transparent, volumetric)
constexpr int32_t kBeginAnswer = 4;  // int: BeginRender answer (default INITRENDERRESULT_OK)
constexpr int32_t kScatter = 5;      // bool: ShadeVolume adds the lights seen at the segment's middle

// A shadow segment as ShadeTransparency saw it.
struct SeenSegment {
  HostRay ray;
  double dist;
  const HostObject* object;
};

// ShadeVolume and ShadeTransparency answer a uniform absorber: trans = exp(-sigma * dist) per
// channel; ShadeSurface lets everything through and adds the emission. With scatter on,
// ShadeVolume also adds sigma * dist times the light arriving at the segment's middle, asked
// of the renderer with the sample's object cleared, as a volume material does.
class TestMaterial : public RenderMaterial {
 public:
  explicit TestMaterial(const HostContainer& settings) {
    if (const double* value = settings.Find<double>(kSigma)) sigma = *value;
    if (const HostVector* value = settings.Find<HostVector>(kEmission)) emission = *value;
    if (const int32_t* value = settings.Find<int32_t>(kVolumeInfo)) volumeInfo = static_cast<uint32_t>(*value);
    if (const int32_t* value = settings.Find<int32_t>(kBeginAnswer)) beginAnswer = *value;
    if (const bool* value = settings.Find<bool>(kScatter)) scatter = *value;
  }

  uint32_t RenderInfo(HostMaterial*) override {
    ++renderInfoCalls;
    return volumeInfo;
  }
  int32_t BeginRender(HostMaterial*, const HostInitRenderRecord* irs) override {
    ++beginCalls;
    threadCountAtBegin = RenderTable()->ThreadCount(irs->vd);
    threadCountWithoutRecord = RenderTable()->ThreadCount(nullptr);
    return beginAnswer;
  }
  void EndRender(HostMaterial*) override { ++endCalls; }
  void ShadeSurface(HostMaterial*, HostVolumeData* vd) override {
    ++surfaceCalls;
    vd->col = emission;
    vd->trans = {1, 1, 1};
  }
  void ShadeTransparency(HostMaterial*, HostVolumeData* vd) override {
    ++transparencyCalls;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      segments_.push_back({vd->ray, vd->dist, vd->op != nullptr ? vd->op->link : nullptr});
    }
    vd->trans = Absorption(vd->dist);
  }
  void ShadeVolume(HostMaterial*, HostVolumeData* vd) override {
    ++volumeCalls;
    const HostRenderTable& table = *RenderTable();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      threadsSeen_.emplace_back(std::this_thread::get_id(), table.ThreadIndex(vd));
      threadCountsSeen_.push_back(table.ThreadCount(vd));
    }
    if (scatter) vd->col = LightAtMiddle(table, *vd) * (sigma * vd->dist);
    vd->trans = Absorption(vd->dist);
  }

  HostVector Absorption(double dist) const {
    const double t = std::exp(-sigma * dist);
    return {t, t, t};
  }

  std::vector<SeenSegment> Segments() {
    std::lock_guard<std::mutex> lock(mutex_);
    return segments_;
  }
  std::vector<std::pair<std::thread::id, int32_t>> ThreadsSeen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return threadsSeen_;
  }
  std::vector<int32_t> ThreadCountsSeen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return threadCountsSeen_;
  }

  double sigma = 0.0;
  HostVector emission{0, 0, 0};
  uint32_t volumeInfo = VOLUMEINFO_TRANSPARENCY | VOLUMEINFO_VOLUMETRIC;
  int32_t beginAnswer = INITRENDERRESULT_OK;
  bool scatter = false;

  std::atomic<int> renderInfoCalls{0}, beginCalls{0}, endCalls{0};
  std::atomic<int> surfaceCalls{0}, transparencyCalls{0}, volumeCalls{0};
  int32_t threadCountAtBegin = -1, threadCountWithoutRecord = -1;

 private:
  static HostVector LightAtMiddle(const HostRenderTable& table, HostVolumeData& vd) {
    const HostVector point = vd.ray.p + vd.ray.v * (vd.dist * 0.5);
    const HostRayObject* kept = vd.op;
    vd.op = nullptr;
    HostVector sum{0, 0, 0};
    const HostVector zero{0, 0, 0};
    for (int32_t i = 0; i < table.LightCount(&vd); ++i) {
      HostVector colour, direction;
      int64_t hitId = 0;
      if (table.Illuminate(&vd, table.LightByIndex(&vd, i), &colour, &direction, &point, &zero,
                           &zero, &zero, &zero, ILLUMINATEFLAGS_SHADOW, &hitId,
                           RAYBIT_CURR_CUSTOM, false, nullptr)) {
        sum = sum + colour;
      }
    }
    vd.op = kept;
    return sum;
  }

  std::mutex mutex_;
  std::vector<SeenSegment> segments_;
  std::vector<std::pair<std::thread::id, int32_t>> threadsSeen_;
  std::vector<int32_t> threadCountsSeen_;
};

// Makes a TestMaterial for plug-in id kTestMaterialId, keeping the file's settings as its
// container, and refuses every other id.
inline bool MakeTestMaterial(HostMaterial& node, const HostContainer& fileSettings, MaterialFailure&) {
  if (node.pluginId != kTestMaterialId) return false;
  node.settings = fileSettings;
  node.hooks = std::make_unique<TestMaterial>(fileSettings);
  return true;
}

inline TestMaterial& TestMaterialOf(const HostDocument& document, const std::string& name) {
  return static_cast<TestMaterial&>(*document.FindMaterial(name)->hooks);
}

}  // namespace minihost::testing
