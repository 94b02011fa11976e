// The allocator behind HostCoreTable: every block records its size and the source location of
// its request, and the module it was requested for, so that live blocks can be reported by
// location when that module ends. Tests can make a chosen request, or every request, fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace minihost {

struct LiveBlock {
  const void* address;
  size_t size;
  std::string file;  // copied: the requester's text may be unloaded before the report
  int32_t line;
  int owner;         // module number, 0 for the host itself
};

class Allocator {
 public:
  // Blocks are aligned to a cache line, so per-thread records in them can keep apart.
  static constexpr size_t kAlignment = 64;

  Allocator() = default;
  Allocator(const Allocator&) = delete;
  Allocator& operator=(const Allocator&) = delete;
  ~Allocator();

  // Null when no memory, or when a failure was asked for this request; a lack of the host's
  // own memory for the block's record throws std::bad_alloc, with nothing kept.
  void* Allocate(size_t size, const char* file, int32_t line, int owner);
  // Null is a no-op. Answers false (and counts it) when the block is not live.
  bool Free(void* block);

  // The nth request from now answers null (1: the next one); 0 cancels.
  void FailNthRequest(int64_t n);
  // While set, every request answers null.
  void FailEveryRequest(bool fail);

  // Live blocks of one owner, or of all owners when owner is negative, in request order.
  std::vector<LiveBlock> LiveBlocks(int owner = -1) const;
  // Gives back every live block of an owner (after its leak report).
  void ReleaseBlocksOf(int owner);

  int64_t Requests() const;  // every request, failed or not
  int64_t Frees() const;     // successful releases
  int64_t BadFrees() const;  // releases of blocks that were not live

 private:
  struct Record {
    LiveBlock block;
    int64_t serial;
  };
  mutable std::mutex mutex_;
  std::unordered_map<const void*, Record> live_;
  int64_t requests_ = 0;
  int64_t frees_ = 0;
  int64_t badFrees_ = 0;
  int64_t failAtRequest_ = 0;  // request number that fails, 0 for none
  bool failEvery_ = false;
};

}  // namespace minihost
