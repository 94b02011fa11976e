// Whole describe, render and preview commands through the loaded module, run once for every
// allocation they make, with that one allocation failed: each request of the host allocator
// (the module's memory), and each of the host's own operator new calls (this program replaces
// the global operator new so that the nth call can fail). Every run must end without a crash,
// leave no block and no host object behind, and answer the truth: exit code 0 only with the
// clean run's output and no report line, else exit code 1, a report line (a lack of the
// host's own memory in one line saying "out of memory"), no leak line and no output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/describe.h"
#include "cli/preview_command.h"
#include "cli/render_command.h"
#include "host_test_support.h"
#include "tables/tables.h"

namespace {

// The replaced operator new counts its calls while armed and fails the chosen one; every
// block it gives is counted live until deleted.
std::atomic<bool> armed{false};
std::atomic<int64_t> calls{0};
std::atomic<int64_t> failingCall{0};
std::atomic<int64_t> liveBlocks{0};

void* AllocateCounted(std::size_t size) noexcept {
  if (armed.load() && ++calls == failingCall.load()) return nullptr;
  void* block = std::malloc(size > 0 ? size : 1);
  if (block != nullptr) ++liveBlocks;
  return block;
}

void FreeCounted(void* block) noexcept {
  if (block == nullptr) return;
  --liveBlocks;
  std::free(block);
}

// Over-aligned blocks keep the address malloc gave just below the aligned one.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  const auto align = static_cast<std::size_t>(alignment);
  void* raw = AllocateCounted(size + align + sizeof(void*));
  if (raw == nullptr) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
  void* aligned = reinterpret_cast<void*>((start + align - 1) / align * align);
  static_cast<void**>(aligned)[-1] = raw;
  return aligned;
}

void FreeAligned(void* block) noexcept {
  if (block != nullptr) FreeCounted(static_cast<void**>(block)[-1]);
}

void* AllocateOrThrow(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(AllocateCounted(size)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(AllocateCounted(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateCounted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateCounted(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(AllocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(AllocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}
void operator delete(void* block) noexcept { FreeCounted(block); }
void operator delete[](void* block) noexcept { FreeCounted(block); }
void operator delete(void* block, std::size_t) noexcept { FreeCounted(block); }
void operator delete[](void* block, std::size_t) noexcept { FreeCounted(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { FreeCounted(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { FreeCounted(block); }
void operator delete(void* block, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete[](void* block, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(block); }

namespace minihost::testing {
namespace {

// The allocator table in the root: the host's own, but every request is counted and the
// chosen one (0: none) answers null.
std::atomic<int64_t> tableRequests{0};
std::atomic<int64_t> failingRequest{0};

void* CountedAlloc(size_t size, const char* file, int32_t line) {
  if (++tableRequests == failingRequest) return nullptr;
  return kCoreTable.Alloc(size, file, line);
}

void CountedFree(void* block) { kCoreTable.Free(block); }

const HostCoreTable kCountedCoreTable = {CountedAlloc, CountedFree};

// What one run of a command showed.
struct Outcome {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string output;  // the printed text or the written file; empty when none
  int64_t newCalls = 0;
  int64_t allocatorRequests = 0;
  int64_t blocksLeft = 0;  // the host's own blocks still live after the command
};

constexpr size_t kMostLines = 64;
constexpr size_t kLongestLine = 1024;
constexpr size_t kMostPrinted = 1 << 16;

// A command run with a configuration, printing to the stream.
using CommandRun = std::function<int(HostConfig, std::ostream&)>;

class AllocationFailureTest : public ::testing::Test {
 protected:
  // A planet from space at 8 x 6 pixels on two render threads.
  void SetUp() override {
    scene_ = temp_.Path() / "planet.json";
    WriteText(scene_, R"({
  "render": {"width": 8, "height": 6, "threads": 2},
  "materials": [{"name": "Ground", "type": "diffuse"}, {"name": "Atmosphere", "plugin": 1024852}],
  "objects": [
    {"name": "Planet", "type": "sphere", "radius": 100, "tags": [{"texture": "Ground"}]},
    {"name": "Air", "type": "sphere", "radius": 101, "tags": [{"texture": "Atmosphere"}]},
    {"name": "Sun", "type": "distant_light", "rotation": [-90, 0, 0]},
    {"name": "Camera", "type": "camera", "position": [0, 0, -400], "fov": 40}
  ]
})");
    image_ = temp_.Path() / "out.png";
  }

  // Runs the command with the nth operator new call or the nth allocator request failed
  // (0: none).
  Outcome Run(const CommandRun& command, int64_t failNew, int64_t failRequest) {
    Outcome outcome;
    HostConfig config = QuietConfig();
    std::vector<std::string> reported;
    reported.reserve(kMostLines);
    config.reportCopy = &reported;
    config.coreTable = &kCountedCoreTable;
    tableRequests = 0;
    failingRequest = failRequest;
    // Room for what the run leaves, taken before it, so that the blocks the run made can be
    // counted once its lines and text have moved there.
    std::vector<std::string> lines(kMostLines);
    for (std::string& line : lines) line.reserve(kLongestLine);
    std::string printedText;
    printedText.reserve(kMostPrinted);
    fs::remove(image_);
    const int64_t blocksBefore = liveBlocks.load();
    {
      std::ostringstream printed;
      calls = 0;
      failingCall = failNew;
      armed = true;
      outcome.exitCode = command(std::move(config), printed);
      armed = false;
      outcome.newCalls = calls.load();
      outcome.allocatorRequests = tableRequests.load();
      printedText.assign(printed.str());
    }
    EXPECT_LE(reported.size(), lines.size());
    const size_t count = std::min(reported.size(), lines.size());
    for (size_t i = 0; i < count; ++i) lines[i].assign(reported[i]);
    for (std::string& line : reported) std::string().swap(line);
    outcome.blocksLeft = liveBlocks.load() - blocksBefore;
    lines.resize(count);
    outcome.lines = std::move(lines);
    outcome.output = fs::exists(image_) ? ReadText(image_) : printedText;
    return outcome;
  }

  // The clean run, then one run per allocation of each kind, each checked against it.
  // streamed: the command prints its output rather than writing a file.
  void SweepEveryAllocation(const CommandRun& command, bool streamed = false) {
    Run(command, 0, 0);  // first-use allocations of the program out of the way
    const Outcome clean = Run(command, 0, 0);
    ASSERT_EQ(clean.exitCode, 0);
    ASSERT_TRUE(clean.lines.empty()) << clean.lines.front();
    ASSERT_FALSE(clean.output.empty());
    ASSERT_GT(clean.newCalls, 0);
    ASSERT_GT(clean.allocatorRequests, 0);
    int64_t failures = 0;
    for (int64_t nth = 1;; ++nth) {
      const Outcome failed = Run(command, 0, nth);
      if (failed.allocatorRequests < nth) break;
      CheckTruthful(clean, failed, false, streamed, "allocator request " + std::to_string(nth));
      ++failures;
    }
    EXPECT_EQ(failures, clean.allocatorRequests);
    failures = 0;
    for (int64_t nth = 1;; ++nth) {
      const Outcome failed = Run(command, nth, 0);
      if (failed.newCalls < nth) break;
      CheckTruthful(clean, failed, true, streamed, "operator new call " + std::to_string(nth));
      ++failures;
    }
    EXPECT_GE(failures, clean.newCalls);
  }

  static void CheckTruthful(const Outcome& clean, const Outcome& failed, bool hostMemory,
                            bool streamed, const std::string& what) {
    SCOPED_TRACE(what + (failed.lines.empty() ? std::string() : ": " + failed.lines.front()));
    EXPECT_EQ(failed.blocksLeft, 0) << "the host left blocks behind";
    for (const std::string& line : failed.lines) {
      EXPECT_NE(line.rfind("leak:", 0), 0u) << line;
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    if (failed.exitCode == 0) {
      EXPECT_TRUE(failed.lines.empty());
      EXPECT_EQ(failed.output, clean.output) << "exit code 0 with another output";
      return;
    }
    EXPECT_EQ(failed.exitCode, 1);
    // A lack of the host's memory is one line; a module that fails for want of a block is
    // reported by name, and what could not be done without it may add its own line.
    ASSERT_FALSE(failed.lines.empty()) << "a failure without a line";
    if (hostMemory) {
      EXPECT_EQ(failed.lines.size(), 1u) << "a lack of memory is one line";
    }
    // Printed text may stop short where the stream ran out; a file is not written at all.
    EXPECT_TRUE(failed.output.empty() || (streamed && clean.output.rfind(failed.output, 0) == 0))
        << "output of a failed run: " << failed.output.size() << " of " << clean.output.size() << " bytes: " << failed.output.substr(failed.output.size() > 60 ? failed.output.size() - 60 : 0);
    if (hostMemory) {
      bool said = false;
      for (const std::string& line : failed.lines)
        said = said || line.find("out of memory") != std::string::npos;
      EXPECT_TRUE(said) << "no line says that memory ran out";
    }
  }

  TempFolder temp_;
  fs::path scene_;
  fs::path image_;
};

TEST_F(AllocationFailureTest, Describe) {
  SweepEveryAllocation([&](HostConfig config, std::ostream& out) {
    return Describe(kPluginsFolder, std::nullopt, std::move(config), out);
  }, true);
}

TEST_F(AllocationFailureTest, Render) {
  RenderRequest request;  // made outside the runs, which count from the command on
  request.pluginsFolder = kPluginsFolder;
  request.scene = scene_;
  request.output = image_;
  request.progress = ProgressDisplay::kNever;
  SweepEveryAllocation(
      [&](HostConfig config, std::ostream&) { return RenderScene(request, std::move(config)); });
}

TEST_F(AllocationFailureTest, Preview) {
  PreviewRequest request;
  request.pluginsFolder = kPluginsFolder;
  request.output = image_;
  request.width = 8;
  request.height = 6;
  SweepEveryAllocation(
      [&](HostConfig config, std::ostream&) { return RenderPreview(request, std::move(config)); });
}

}  // namespace
}  // namespace minihost::testing
