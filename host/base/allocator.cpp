/*
 * Keeps every block handed out in a map from its address to its record, guarded by one mutex, so
 * that frees can be checked and live blocks listed by owner in request order. Allocate counts each
 * request before deciding whether to fail it, so the failure numbering includes failed requests.
 * The destructor and ReleaseBlocksOf give blocks back without counting them as frees.
 */
#include "base/allocator.h"

#include <algorithm>

#include "base/aligned_block.h"

namespace minihost {

Allocator::~Allocator() {
  for (auto& entry : live_) FreeAlignedBlock(const_cast<void*>(entry.first));
}

void* Allocator::Allocate(size_t size, const char* file, int32_t line, int owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++requests_;
  // The counter grows before this test, so a target set by FailNthRequest matches the request
  // number itself.
  if (failEvery_ || requests_ == failAtRequest_) return nullptr;
  // The block wants a non-zero multiple of the alignment; a request of 0 bytes still gets
  // a block of its own.
  const size_t rounded = (std::max<size_t>(size, 1) + kAlignment - 1) / kAlignment * kAlignment;
  // Rounding examples: 10 becomes 64, 0 becomes 1 and then 64, and 100 becomes 128. A size near
  // the top of size_t wraps to a smaller number, which this test catches.
  if (rounded < size) return nullptr;
  void* block = AllocateAlignedBlock(kAlignment, rounded);
  if (block == nullptr) return nullptr;
  try {
    // The serial is the request number that LiveBlocks sorts by; a null file is recorded as "?".
    live_[block] = Record{LiveBlock{block, size, file ? file : "?", line, owner}, requests_};
  } catch (...) {  // no record for it: the block goes back at once
    std::free(block);
    throw;
  }
  return block;
}

bool Allocator::Free(void* block) {
  if (block == nullptr) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = live_.find(block);
  if (found == live_.end()) {
    // Double frees and foreign addresses both land here and are counted rather than passed to the
    // platform.
    ++badFrees_;
    return false;
  }
  live_.erase(found);
  ++frees_;
  FreeAlignedBlock(block);
  return true;
}

void Allocator::FailNthRequest(int64_t n) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The target is absolute: with 5 requests made, n = 1 fails request 6. An n of zero or less
  // clears it.
  failAtRequest_ = n > 0 ? requests_ + n : 0;
}

void Allocator::FailEveryRequest(bool fail) {
  std::lock_guard<std::mutex> lock(mutex_);
  failEvery_ = fail;
}

std::vector<LiveBlock> Allocator::LiveBlocks(int owner) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Pointers are gathered first so that records are sorted without copying their strings, since
  // map order says nothing about request order.
  std::vector<const Record*> records;
  for (const auto& entry : live_)
    if (owner < 0 || entry.second.block.owner == owner) records.push_back(&entry.second);
  std::sort(records.begin(), records.end(),
            [](const Record* a, const Record* b) { return a->serial < b->serial; });
  std::vector<LiveBlock> blocks;
  for (const Record* record : records) blocks.push_back(record->block);
  return blocks;
}

void Allocator::ReleaseBlocksOf(int owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = live_.begin(); it != live_.end();) {
    if (it->second.block.owner == owner) {
      FreeAlignedBlock(const_cast<void*>(it->first));
      it = live_.erase(it);
    } else {
      ++it;
    }
  }
}

int64_t Allocator::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int64_t Allocator::Frees() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frees_;
}

int64_t Allocator::BadFrees() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return badFrees_;
}

}  // namespace minihost
