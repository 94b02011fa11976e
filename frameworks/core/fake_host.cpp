/*
 * Implements the fake host: plain functions fill the tables of a FakeHost root and answer through
 * the FakeHost that the constructor stored in a file-level pointer, so only one can be in use at a
 * time. Blocks come from malloc and are recorded with size and location until freed. Resources and
 * the registry answer from the test's maps and flags.
 */
#include "core/fake_host.h"

#include <cstdlib>

#include "cinema/entry.h"
#include "cinema/resources.h"
#include "host_abi.h"

FakeModuleCalls g_moduleCalls;

bool ModuleStart() {
  ++g_moduleCalls.starts;
  return true;
}

void ModuleEnd() { ++g_moduleCalls.ends; }

bool ModuleMessage(int32_t id, void* data) {
  g_moduleCalls.messageIds.push_back(id);
  g_moduleCalls.messageData.push_back(data);
  // The load-resources message goes to the real loader, so tests see LoadModuleResources'
  // once-only answer; every other id gets messageAnswer.
  if (id == HOST_MESSAGE_LOAD_RESOURCES) return LoadModuleResources();
  return g_moduleCalls.messageAnswer;
}

namespace {

FakeHost* g_host = nullptr;
int g_resourceToken = 0;  // the address stands for the loaded resources

void* Alloc(size_t size, const char* file, int32_t line) {
  // failAfter counts down the requests that still succeed; at 0 every request fails, and a
  // negative value never reaches 0. With failAfter 2, two blocks are given and the third request
  // answers null.
  if (g_host->failAfter == 0) return nullptr;
  if (g_host->failAfter > 0) --g_host->failAfter;
  // A zero-byte request still takes one byte, so each block has its own address as a key of live.
  void* block = std::malloc(size > 0 ? size : 1);
  if (block == nullptr) return nullptr;
  ++g_host->allocations;
  g_host->live[block] = FakeBlock{size, file, line};
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  // A block not found in live is counted as a bad free and is not handed to free.
  if (g_host->live.erase(block) == 0) {
    ++g_host->badFrees;
    return;
  }
  ++g_host->frees;
  std::free(block);
}

HostResources* LoadResources(const char* modulePath) {
  ++g_host->loads;
  g_host->loadedPath = modulePath;
  return g_host->loadSucceeds ? reinterpret_cast<HostResources*>(&g_resourceToken) : nullptr;
}

void FreeResources(HostResources* /*res*/) { ++g_host->resourceFrees; }

const char* ResourceString(const HostResources* /*res*/, int32_t number) {
  auto found = g_host->strings.find(number);
  // Absent numbers answer an empty text, not null.
  return found != g_host->strings.end() ? found->second.c_str() : "";
}

const char* HostName(int32_t number) {
  ++g_host->hostNameQueries;
  auto found = g_host->hostNames.find(number);
  return found != g_host->hostNames.end() ? found->second.c_str() : "";
}

const void* FindLibrary(int32_t libraryId) {
  if (libraryId == HOST_LIBRARY_DESCRIPTION && g_host->hasDescriptionLibrary) {
    return &g_host->description_;
  }
  return nullptr;
}

bool RegisterMaterial(int32_t pluginId, const char* name, int32_t /*flags*/,
                      const HostMaterialHooks* hooks, void* context,
                      const char* /*descriptionName*/, int32_t /*level*/) {
  g_host->registrations.push_back("material " + std::to_string(pluginId) + " " + name);
  g_host->hooks = hooks;
  g_host->hookContext = context;
  return g_host->materialAccepted;
}

bool RegisterDescription(int32_t /*pluginId*/, const char* descriptionName,
                         const HostResources* /*res*/) {
  g_host->registrations.push_back(std::string("description ") + descriptionName);
  return g_host->descriptionAccepted;
}

int32_t FirstLevelId(const HostDescId* id) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(id));  // the tests pass the id itself
}

}  // namespace

FakeHost::FakeHost() {
  g_host = this;
  core_ = HostCoreTable{Alloc, Free};
  resource_ = HostResourceTable{LoadResources, FreeResources, ResourceString, HostName};
  registry_ = HostRegistryTable{FindLibrary, RegisterMaterial};
  description_ = HostDescriptionLibrary{RegisterDescription, FirstLevelId};
  root_.version = HOST_API_VERSION;
  root_.core = &core_;
  root_.resource = &resource_;
  root_.registry = &registry_;
}

FakeHost::~FakeHost() {
  // Blocks still live here were already reported by TearDown, which runs before the fixture is
  // destroyed; they are freed so the test process does not keep them.
  for (auto& block : live) std::free(const_cast<void*>(block.first));
  g_host = nullptr;
}
