/*
 * Backs the render table, include/exclude library and core table with free functions that all
 * reach the one live ScriptedRender through a file-scope pointer. The constructor sets that
 * pointer and the destructor clears it, so a script must exist before the module calls any entry
 * other than Alloc and Free. Each function logs its call, records what it was given and answers
 * from the script's public fields. Object sets are heap copies of setObjects, handed out as opaque
 * handles.
 */
#include "scripted_render.h"

#include <algorithm>
#include <cassert>

#include "tables/host_access.h"
#include "tables/tables.h"

namespace minihost::testing {
namespace {

ScriptedRender* active = nullptr;

ScriptedRender& Script() {
  assert(active != nullptr);
  return *active;
}

struct ObjectSet {
  std::vector<const HostObject*> objects;
};

int32_t ThreadCount(const HostVolumeData* vd) {
  Script().Log("ThreadCount");
  Script().threadCountAskedWith.push_back(vd);
  return Script().threadCount;
}

// Not logged and counted atomically, since render threads may call it at once; a record whose
// hostPrivate is set answers its own index instead.
int32_t ThreadIndex(const HostVolumeData* vd) {
  ++Script().threadIndexCalls;
  if (vd != nullptr && vd->hostPrivate != nullptr) return *static_cast<const int32_t*>(vd->hostPrivate);
  return Script().threadIndex;
}

int32_t LightCount(const HostVolumeData*) {
  Script().Log("LightCount");
  return ScriptedRender::kLights;
}

const HostLight* LightByIndex(const HostVolumeData*, int32_t index) {
  Script().Log("LightByIndex " + std::to_string(index));
  // Indices outside 0 to kLights - 1 give nullptr.
  return index >= 0 && index < ScriptedRender::kLights ? Script().Light(index) : nullptr;
}

const HostObject* LightObject(const HostLight* light) {
  Script().Log("LightObject");
  for (int i = 0; i < ScriptedRender::kLights; ++i)
    if (Script().Light(i) == light) return Script().Object(i);
  return nullptr;
}

bool Illuminate(HostVolumeData* vd, const HostLight* light, HostVector* colour,
                HostVector* direction, const HostVector* point, const HostVector* v0,
                const HostVector* v1, const HostVector* v2, const HostVector* v3, uint32_t flags,
                int64_t* hitId, uint32_t rayBits, bool cosine, void* extra) {
  ScriptedRender& script = Script();
  if (script.recordCalls) {
    std::lock_guard<std::mutex> lock(script.mutex);
    // Locked because render threads may call in together. The entry values of colour and direction
    // are kept before they are overwritten below, and an absent hitId is stored as -1.
    script.illuminateCalls.push_back(IlluminateCall{
        vd, light, *colour, *direction, *point, {*v0, *v1, *v2, *v3}, flags, hitId != nullptr,
        hitId != nullptr ? *hitId : -1, rayBits, cosine, extra, vd->op});
  }
  if (script.duringIlluminate) script.duringIlluminate(vd);
  *colour = script.lightColour;
  *direction = script.lightDirection;
  return script.reached;
}

HostObjectSet* BuildObjectSet(const HostIncludeList* list, HostDocument* doc, int32_t flags) {
  ScriptedRender& script = Script();
  script.listGiven = list;
  script.documentGiven = doc;
  script.flagsGiven = flags;
  script.Log("BuildObjectSet");
  // The arguments are recorded even when no set is built.
  if (!script.buildsSet) return nullptr;
  ++script.setsBuilt;
  // The set copies setObjects now, so later edits to the script do not reach a set already built.
  return reinterpret_cast<HostObjectSet*>(new ObjectSet{script.setObjects});
}

const ObjectSet& AsSet(const HostObjectSet* set) { return *reinterpret_cast<const ObjectSet*>(set); }

int32_t Count(const HostObjectSet* set) {
  Script().Log("Count");
  return static_cast<int32_t>(AsSet(set).objects.size());
}

bool Contains(const HostObjectSet* set, const HostObject* object) {
  Script().Log("Contains");
  const auto& objects = AsSet(set).objects;
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void FreeObjectSet(HostObjectSet* set) {
  Script().Log("FreeObjectSet");
  // Comparing setsFreed with setsBuilt tells a test whether every set was released.
  ++Script().setsFreed;
  delete reinterpret_cast<ObjectSet*>(set);
}

// With no separator, npos + 1 wraps to 0 and the whole path is kept; src/a.cpp gives a.cpp.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// The module allocates from its start to its end, also while no script is active.
void* Alloc(size_t size, const char* file, int32_t line) {
  if (active != nullptr) active->Log("Alloc " + FileName(file) + " " + std::to_string(size));
  // Written before this file's own kCoreTable below, the name here resolves to an earlier
  // declaration, so the request goes on to that table rather than back into this function.
  return kCoreTable.Alloc(size, file, line);
}

void Free(void* block) {
  if (active != nullptr) {
    // Only a block the host's allocator still lists as live is logged, with the file that
    // requested it.
    for (const LiveBlock& live : ActiveHost().allocator.LiveBlocks())
      if (live.address == block) active->Log("Free " + FileName(live.file));
  }
  kCoreTable.Free(block);
}

constexpr HostRenderTable kTable = {ThreadCount,  ThreadIndex, LightCount,
                                    LightByIndex, LightObject, Illuminate};
constexpr HostIncludeListLibrary kLibrary = {BuildObjectSet, Count, Contains, FreeObjectSet};
constexpr HostCoreTable kCoreTable = {Alloc, Free};

}  // namespace

ScriptedRender::ScriptedRender() {
  assert(active == nullptr && "one script at a time");
  // Each light points at the object of the same index, and LightObject finds a light's object by
  // comparing these addresses.
  for (int i = 0; i < kLights; ++i) lights_[i].object = Object(i);
  active = this;
}

ScriptedRender::~ScriptedRender() { active = nullptr; }

const HostRenderTable* ScriptedRender::Table() { return &kTable; }
const HostIncludeListLibrary* ScriptedRender::IncludeListLibrary() { return &kLibrary; }
const HostCoreTable* ScriptedRender::CoreTable() { return &kCoreTable; }

void ScriptedRender::Log(std::string call) {
  if (!recordCalls) return;
  std::lock_guard<std::mutex> lock(mutex);
  callLog.push_back(std::move(call));
}

const HostObject* ScriptedRender::Object(int i) const {
  return reinterpret_cast<const HostObject*>(&objects_[i]);
}

const HostLight* ScriptedRender::Light(int i) const {
  return reinterpret_cast<const HostLight*>(&lights_[i]);
}

std::vector<const HostLight*> ScriptedRender::IlluminatedLights() const {
  std::vector<const HostLight*> lights;
  for (const IlluminateCall& call : illuminateCalls) lights.push_back(call.light);
  return lights;
}

}  // namespace minihost::testing
