// A scripted renderer for the render binding's tests: a render table and an include/exclude
// library whose answers a test sets, and which record what the module asks of them. Scene
// objects and lights are addresses of the script's own records, never read by the module.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host_abi.h"

namespace minihost::testing {

// One call of the render table's illumination, as the module made it.
struct IlluminateCall {
  const HostVolumeData* vd;
  const HostLight* light;
  HostVector colourOnEntry;
  HostVector directionOnEntry;
  HostVector point;
  HostVector zeros[4];
  uint32_t flags;
  bool hitIdGiven;
  int64_t hitIdOnEntry;
  uint32_t rayBits;
  bool cosine;
  void* extra;
  const HostRayObject* objectDuringCall;  // the record's object being rendered meanwhile
};

class ScriptedRender {
 public:
  static constexpr int kObjects = 4;
  static constexpr int kLights = 3;  // light i belongs to scene object i

  ScriptedRender();  // becomes the script the table and the library answer for
  ~ScriptedRender();
  ScriptedRender(const ScriptedRender&) = delete;
  ScriptedRender& operator=(const ScriptedRender&) = delete;

  static const HostRenderTable* Table();
  static const HostIncludeListLibrary* IncludeListLibrary();
  // The host's allocator, with each request and release written to the call log.
  static const HostCoreTable* CoreTable();

  const HostObject* Object(int i) const;
  const HostLight* Light(int i) const;

  // Render table. ThreadIndex answers the int32 that a record's hostPrivate points at, else
  // threadIndex.
  int32_t threadCount = 1;
  int32_t threadIndex = 0;
  bool reached = true;
  HostVector lightColour{1.0, 1.0, 1.0};
  HostVector lightDirection{0.0, -1.0, 0.0};
  // Runs inside each illumination, after it is recorded and before it answers.
  std::function<void(HostVolumeData*)> duringIlluminate;
  bool recordCalls = true;

  // Include/exclude library: the scene objects of every set it builds; none built when
  // buildsSet is false.
  bool buildsSet = true;
  std::vector<const HostObject*> setObjects;

  // What the module asked.
  std::atomic<int> threadIndexCalls{0};
  std::vector<const HostVolumeData*> threadCountAskedWith;
  std::vector<IlluminateCall> illuminateCalls;
  std::vector<const HostLight*> IlluminatedLights() const;
  int setsBuilt = 0;
  int setsFreed = 0;
  const HostIncludeList* listGiven = nullptr;
  HostDocument* documentGiven = nullptr;
  int32_t flagsGiven = 0;

  // The calls of render start and release, in order, while recordCalls is set: "ThreadCount",
  // "BuildObjectSet", "Count", "LightCount", "LightByIndex <i>", "LightObject", "Contains",
  // "FreeObjectSet", "Alloc <file> <bytes>" and "Free <file>" (file: the requester's file name).
  std::vector<std::string> callLog;

  std::mutex mutex;  // guards illuminateCalls and callLog
  void Log(std::string call);

 private:
  struct LightRecord {
    const HostObject* object;
  };
  char objects_[kObjects] = {};
  LightRecord lights_[kLights];
};

}  // namespace minihost::testing
