/*
 * Tests core::String against the fake host, whose allocator shows how many blocks exist and how
 * large they are, and whose TearDown fails any test that leaks a block or frees one twice. Cases
 * cover copying, empty strings, character-counted positions in multi-byte UTF-8, failures that
 * leave the string unchanged, self-insertion and moves.
 */
#include "core/host_string.h"

#include <gtest/gtest.h>

#include <string>

#include "core/fake_host.h"

namespace {

using HostStringTest = WithFakeHost;
using core::Error;

// Uses EXPECT, because gtest's fatal ASSERT cannot be used in a function that returns a value.
core::String Make(const char* text) {
  core::String s;
  EXPECT_EQ(s.Set(text), Error::kNone);
  return s;
}

TEST_F(HostStringTest, SetCopiesIntoOneHostBlockThatTheDestructorGivesBack) {
  std::string source = "Planet Atmosphere";
  {
    core::String s = Make(source.c_str());
    // Changing the source after Set shows that the string holds its own copy.
    source[0] = 'X';
    EXPECT_STREQ(s.CStr(), "Planet Atmosphere");
    EXPECT_EQ(s.GetLength(), 17);
    ASSERT_EQ(host.live.size(), 1u);
    EXPECT_EQ(host.live.begin()->second.size, 18u);  // with the terminating zero
  }
  EXPECT_EQ(host.frees, 1);
}

TEST_F(HostStringTest, EmptyStringHoldsNoStorage) {
  core::String fromNull = Make(nullptr);
  core::String fromEmpty = Make("");
  EXPECT_TRUE(fromNull.IsEmpty());
  EXPECT_TRUE(fromEmpty.IsEmpty());
  EXPECT_STREQ(fromEmpty.CStr(), "");
  // Neither null nor "" takes a block, because Compose allocates only for a nonzero byte count.
  EXPECT_EQ(host.allocations, 0);
}

TEST_F(HostStringTest, InsertCountsPositionsInCharacters) {
  struct Case {
    const char* text;
    int64_t position;
    const char* inserted;
    const char* result;
  };
  const Case cases[] = {
      {"", 0, "Planet", "Planet"},
      {"Prefix ", 7, "Name", "Prefix Name"},
      {"Name", 0, "", "Name"},
      {"\xC3\x84ther", 1, "-", "\xC3\x84-ther"},          // "Äther": Ä is one character
      {"\xE2\x82\xAC\xC3\x84", 2, "!", "\xE2\x82\xAC\xC3\x84!"},  // "€Ä" has length 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    core::String s = Make(c.text);
    const core::String inserted = Make(c.inserted);
    ASSERT_EQ(s.Insert(c.position, inserted), Error::kNone);
    EXPECT_STREQ(s.CStr(), c.result);
  }
}

TEST_F(HostStringTest, FailedInsertLeavesTheStringAsItWas) {
  core::String s = Make("\xC3\x84th");
  const core::String name = Make("Name");
  EXPECT_EQ(s.Insert(4, name), Error::kOutOfRange);  // length is 3
  EXPECT_EQ(s.Insert(-1, name), Error::kOutOfRange);
  // The range checks fail before any memory is asked for; after that, failAfter 0 makes both the
  // insert and the Set fail for lack of memory.
  host.failAfter = 0;
  EXPECT_EQ(s.Insert(3, name), Error::kOutOfMemory);
  EXPECT_EQ(s.Set("other"), Error::kOutOfMemory);
  EXPECT_STREQ(s.CStr(), "\xC3\x84th");
  EXPECT_EQ(s.GetLength(), 3);
}

TEST_F(HostStringTest, InsertIntoItselfAndMoveKeepOneOwnerPerBlock) {
  core::String s = Make("ab");
  // Inserting "ab" into itself at 1 joins head "a", middle "ab" and tail "b".
  ASSERT_EQ(s.Insert(1, s), Error::kNone);
  EXPECT_STREQ(s.CStr(), "aabb");
  core::String moved = std::move(s);
  EXPECT_TRUE(s.IsEmpty());  // NOLINT(bugprone-use-after-move): moved-from state is specified
  EXPECT_STREQ(moved.CStr(), "aabb");
  moved = Make("c");
  EXPECT_EQ(host.live.size(), 1u);  // TearDown: every block freed exactly once
}

}  // namespace
