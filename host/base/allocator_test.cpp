// The host's allocator: locations, owners, chosen failures and releases of blocks not live.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/allocator.h"

namespace minihost {
namespace {

// A zero-byte request still gets a distinct, aligned address. A listing by owner returns only that
// owner's block, with its size and location.
TEST(Allocator, KeepsEachBlockWithItsLocationAndOwner) {
  Allocator allocator;
  void* first = allocator.Allocate(10, "a.cpp", 3, 1);
  void* second = allocator.Allocate(0, "b.cpp", 7, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % Allocator::kAlignment, 0u);

  const std::vector<LiveBlock> ofOne = allocator.LiveBlocks(1);
  ASSERT_EQ(ofOne.size(), 1u);
  EXPECT_EQ(ofOne[0].size, 10u);
  EXPECT_EQ(ofOne[0].file, "a.cpp");
  EXPECT_EQ(ofOne[0].line, 3);
  EXPECT_EQ(allocator.LiveBlocks().size(), 2u);

  // ReleaseBlocksOf frees owner 1's block without a Free call, so only the second block is left
  // for Free.
  allocator.ReleaseBlocksOf(1);
  EXPECT_TRUE(allocator.LiveBlocks(1).empty());
  EXPECT_TRUE(allocator.Free(second));
  EXPECT_TRUE(allocator.LiveBlocks().empty());
}

TEST(Allocator, FailsTheChosenRequestOrEveryRequest) {
  Allocator allocator;
  // Counting from zero requests, the second request fails while the first and third succeed.
  allocator.FailNthRequest(2);
  void* first = allocator.Allocate(8, "f", 1, 0);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(allocator.Allocate(8, "f", 2, 0), nullptr);
  void* third = allocator.Allocate(8, "f", 3, 0);
  EXPECT_NE(third, nullptr);

  allocator.FailEveryRequest(true);
  EXPECT_EQ(allocator.Allocate(8, "f", 4, 0), nullptr);
  EXPECT_EQ(allocator.Allocate(8, "f", 5, 0), nullptr);
  allocator.FailEveryRequest(false);
  void* sixth = allocator.Allocate(8, "f", 6, 0);
  EXPECT_NE(sixth, nullptr);
  EXPECT_EQ(allocator.LiveBlocks().size(), 3u);  // failed requests hold nothing
  // All six requests are counted, including the three that failed.
  EXPECT_EQ(allocator.Requests(), 6);
  for (void* block : {first, third, sixth}) allocator.Free(block);
}

TEST(Allocator, CountsReleasesOfBlocksThatAreNotLive) {
  Allocator allocator;
  void* block = allocator.Allocate(16, "f", 1, 0);
  EXPECT_TRUE(allocator.Free(nullptr));
  EXPECT_TRUE(allocator.Free(block));
  EXPECT_FALSE(allocator.Free(block));  // twice
  int local = 0;
  EXPECT_FALSE(allocator.Free(&local));  // never allocated
  // Only the one successful release counts as a free. The double free and the foreign address
  // count as bad, and the null release counts as neither.
  EXPECT_EQ(allocator.Frees(), 1);
  EXPECT_EQ(allocator.BadFrees(), 2);
}

}  // namespace
}  // namespace minihost
