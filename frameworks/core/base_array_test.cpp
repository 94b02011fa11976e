/*
 * Tests BaseArray<int64_t> against the fake host, whose counters of allocations, frees and live
 * blocks show when storage is requested and given back. TearDown fails any test that leaves a
 * block live or frees one twice. Appended values are i * 7, so each slot's value shows that its
 * index survived copying.
 */
#include "core/base_array.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/fake_host.h"

namespace {

using BaseArrayTest = WithFakeHost;
using Array = core::BaseArray<int64_t>;

// A failed ASSERT here returns only from this helper; the calling test goes on but is marked
// failed.
void AppendSequence(Array& array, int64_t count) {
  for (int64_t i = 0; i < count; ++i) ASSERT_TRUE(array.Append(i * 7));
}

TEST_F(BaseArrayTest, GrowsFromEmptyBySixteenThenByHalfRoundedToSixteen) {
  struct Case {
    int64_t appends;
    int64_t capacity;
    int64_t allocations;
  };
  // 16, (16+1)*3/2 = 25 -> 32, 49 -> 64, 97 -> 112
  const Case cases[] = {{0, 0, 0}, {1, 16, 1}, {8, 16, 1}, {16, 16, 1}, {17, 32, 2},
                        {33, 64, 3}, {65, 112, 4}, {112, 112, 4}, {113, 176, 5}};
  // Each case uses a new array and resets the allocation counter, so counts are per case. 113
  // appends go past 112 and enlarge to (112 + 1) * 3 / 2 = 169, rounded up to 176.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appends);
    host.allocations = 0;
    Array array;
    AppendSequence(array, c.appends);
    EXPECT_EQ(array.GetCount(), c.appends);
    EXPECT_EQ(array.GetCapacity(), c.capacity);
    EXPECT_EQ(host.allocations, c.allocations);
    for (int64_t i = 0; i < c.appends; ++i) ASSERT_EQ(array[i], i * 7);
  }
}

TEST_F(BaseArrayTest, SeventeenAppendsEnlargeToSixteenThenThirtyTwoAndFreeTheOldStorage) {
  Array array;
  AppendSequence(array, 16);
  const int64_t* first = array.GetFirst();
  ASSERT_EQ(host.live.count(first), 1u);
  EXPECT_EQ(host.live.at(first).size, 16 * sizeof(int64_t));
  ASSERT_TRUE(array.Append(99));
  EXPECT_EQ(array.GetCapacity(), 32);
  // After the enlargement the old block is no longer live, and exactly one block, the 32-element
  // one, remains.
  EXPECT_EQ(host.live.count(first), 0u);
  EXPECT_EQ(host.live.size(), 1u);
  EXPECT_EQ(array[15], 15 * 7);
  EXPECT_EQ(array[16], 99);
}

TEST_F(BaseArrayTest, FailedEnlargementKeepsStorageCountCapacityAndElements) {
  Array full;
  AppendSequence(full, 16);
  const int64_t* storage = full.GetFirst();
  // failAfter 0 makes every further allocation fail, so both the append and the reservation fail
  // and leave the array untouched.
  host.failAfter = 0;
  EXPECT_FALSE(full.Append(1));
  EXPECT_FALSE(full.EnsureCapacity(100));
  EXPECT_EQ(full.GetFirst(), storage);
  EXPECT_EQ(full.GetCount(), 16);
  EXPECT_EQ(full.GetCapacity(), 16);
  for (int64_t i = 0; i < 16; ++i) EXPECT_EQ(full[i], i * 7);

  Array empty;
  EXPECT_FALSE(empty.Append(1));
  EXPECT_EQ(empty.GetFirst(), nullptr);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.GetCapacity(), 0);
}

TEST_F(BaseArrayTest, AppendOfOwnElementSurvivesTheEnlargement) {
  Array array;
  AppendSequence(array, 16);
  // array[3] refers into the storage that the enlargement frees; Append copies the value first, so
  // slot 16 gets 3 * 7 = 21.
  ASSERT_TRUE(array.Append(array[3]));
  EXPECT_EQ(array[16], 21);
}

TEST_F(BaseArrayTest, FlushKeepsStorageSoRefillingAllocatesNothing) {
  Array array;
  AppendSequence(array, 20);
  const int64_t* storage = array.GetFirst();
  array.Flush();
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_EQ(array.GetCapacity(), 32);
  EXPECT_EQ(array.GetFirst(), nullptr);
  const int64_t before = host.allocations;
  AppendSequence(array, 32);
  EXPECT_EQ(host.allocations, before);
  EXPECT_EQ(array.GetFirst(), storage);
}

TEST_F(BaseArrayTest, EnsureCapacityReservesExactlyInOneStep) {
  Array array;
  ASSERT_TRUE(array.EnsureCapacity(3));
  EXPECT_EQ(array.GetCapacity(), 3);
  ASSERT_TRUE(array.EnsureCapacity(2));  // already room: nothing changes
  EXPECT_EQ(array.GetCapacity(), 3);
  EXPECT_EQ(host.allocations, 1);
  AppendSequence(array, 4);  // full at 3: (3 + 1) * 3 / 2 = 6 -> 16
  EXPECT_EQ(array.GetCapacity(), 16);
}

TEST_F(BaseArrayTest, StorageGoesBackOnceAndOnlyWhenThereIsAny) {
  {
    Array never;
  }
  EXPECT_EQ(host.frees, 0);
  {
    Array used;
    // 40 appends enlarge to 16, 32 and 64 elements, freeing the two older blocks; the destructor
    // frees the third.
    AppendSequence(used, 40);  // three blocks over its life
    used.Flush();
  }
  EXPECT_EQ(host.allocations, 3);
  EXPECT_EQ(host.frees, 3);  // TearDown checks that none was freed twice
}

TEST_F(BaseArrayTest, RequestsCarryTheCallersSourceLocation) {
  Array array;
  const int32_t line = __LINE__ + 1;
  ASSERT_TRUE(array.Append(1));
  const FakeBlock& block = host.live.at(array.GetFirst());
  EXPECT_NE(block.file.find("base_array_test.cpp"), std::string::npos) << block.file;
  EXPECT_EQ(block.line, line);
}

TEST(BaseArrayGrowth, CapacityThatCannotBeFormedAnswersZero) {
  // max / 2 is above (max - 32) / 3, so the growth is refused with 0.
  EXPECT_EQ(Array::GrownCapacity(std::numeric_limits<int64_t>::max() / 2), 0);
}

}  // namespace
