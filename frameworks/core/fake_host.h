// A fake host for the frameworks' unit tests: an allocator that records every block with its
// location and can be told to fail, resources with a string table, and a plug-in registry
// with an optional description library. The module routines the entry calls are fakes that
// count their calls.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/host_api.h"
#include "host_abi.h"

struct FakeBlock {
  size_t size;
  std::string file;
  int32_t line;
};

class FakeHost {
 public:
  FakeHost();   // becomes the host the table functions answer for
  ~FakeHost();  // no longer
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  const HostApiRoot* Root() const { return &root_; }

  // Allocator. failAfter: the number of requests that still succeed before every further one
  // answers null; negative: none fails.
  int64_t failAfter = -1;
  int64_t allocations = 0;  // successful requests
  int64_t frees = 0;        // releases of live blocks
  int64_t badFrees = 0;     // releases of blocks that were not live
  std::map<const void*, FakeBlock> live;

  // Resources: Load succeeds when loadSucceeds; strings by number; the host names.
  bool loadSucceeds = true;
  int loads = 0;
  int resourceFrees = 0;
  std::string loadedPath;
  std::map<int32_t, std::string> strings;
  std::map<int32_t, std::string> hostNames;
  int hostNameQueries = 0;

  // Registry: whether the description library exists, and the answers it and the host give.
  bool hasDescriptionLibrary = true;
  bool descriptionAccepted = true;
  bool materialAccepted = true;
  std::vector<std::string> registrations;  // "description <name>", "material <id> <name>"
  const HostMaterialHooks* hooks = nullptr;
  void* hookContext = nullptr;

  HostApiRoot root_{};
  HostCoreTable core_{};
  HostResourceTable resource_{};
  HostRegistryTable registry_{};
  HostDescriptionLibrary description_{};
};

// Calls of the module routines that the entry makes.
struct FakeModuleCalls {
  int starts = 0;
  int ends = 0;
  std::vector<int32_t> messageIds;
  std::vector<void*> messageData;
  bool messageAnswer = true;  // the answer to every message id but 1
};
extern FakeModuleCalls g_moduleCalls;

// A test with a fake host whose root the core keeps; at the end every block must have been
// given back exactly once.
class WithFakeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    g_moduleCalls = FakeModuleCalls{};
    core::SetHostApi(host.Root());
  }
  void TearDown() override {
    core::SetHostApi(nullptr);
    EXPECT_EQ(host.badFrees, 0);
    EXPECT_TRUE(host.live.empty()) << host.live.size() << " blocks still live";
  }

  FakeHost host;
};
