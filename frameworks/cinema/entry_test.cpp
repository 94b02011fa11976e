/*
 * Drives c4d_main through a fake host to test the entry's counting. Only the first system start
 * acts, a refused start still counts, and only the end that brings the count to zero ends the
 * module. The tests also check request answers, message hand-over and one-time resource loading.
 * After every test, TearDown requires the module to have forgotten the host and freed every host
 * block.
 */
#include "cinema/entry.h"

#include <gtest/gtest.h>

#include <string>

#include "cinema/module_path.h"
#include "core/host_api.h"
#include "core/fake_host.h"

namespace {

constexpr char kFolder[] = "/plugins/atmosphere";

class EntryTest : public ::testing::Test {
 protected:
  // The fake module's record of start, end and message calls is shared, so each test starts from
  // an empty one.
  void SetUp() override { g_moduleCalls = FakeModuleCalls{}; }
  // Each test must end balanced. Its last end clears the host api and releases every block, so
  // nothing remains live.
  void TearDown() override {
    EXPECT_EQ(core::GetHostApi(), nullptr) << "the module must forget the host at its end";
    EXPECT_EQ(host.badFrees, 0);
    EXPECT_TRUE(host.live.empty()) << host.live.size() << " blocks still live";
  }

  int32_t SystemStart(const HostApiRoot* root, const char* folder) {
    // c4d_main takes untyped pointers, so constness is cast away only to pass the root and folder
    // through.
    return c4d_main(HOST_REQUEST_SYSTEM_START, const_cast<HostApiRoot*>(root),
                    const_cast<char*>(folder), nullptr);
  }
  int32_t Request(int32_t request) { return c4d_main(request, nullptr, nullptr, nullptr); }
  int32_t Message(intptr_t id, void* data = nullptr) {
    // The message id travels in p1 as a pointer value, the same way the entry reads it back.
    return c4d_main(HOST_REQUEST_MESSAGE, reinterpret_cast<void*>(id), data, nullptr);
  }

  FakeHost host;
};

TEST_F(EntryTest, RefusedSystemStartKeepsTheCountRaisedAndKeepsNothing) {
  struct Case {
    int32_t version;
    const char* folder;
    int64_t failAfter;
  };
  // The refused starts are: a version one below 20017, a null folder, an empty folder, and an
  // allocation failure on the first host allocation, which is the copy of the folder.
  const Case cases[] = {{20016, kFolder, -1},
                        {HOST_API_VERSION, nullptr, -1},
                        {HOST_API_VERSION, "", -1},
                        {HOST_API_VERSION, kFolder, 0}};  // no memory for the copy
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + (c.folder ? c.folder : "null"));
    // A case's second start and two ends leave the count at zero, so each case begins fresh.
    g_moduleCalls = FakeModuleCalls{};
    host.root_.version = c.version;
    host.failAfter = c.failAfter;
    EXPECT_EQ(SystemStart(host.Root(), c.folder), HOST_ANSWER_START_REFUSED);
    EXPECT_EQ(core::GetHostApi(), nullptr);
    EXPECT_TRUE(GetModulePath().IsEmpty());

    host.root_.version = HOST_API_VERSION;
    host.failAfter = -1;
    // Counted, does not act.
    EXPECT_EQ(SystemStart(host.Root(), kFolder), HOST_ANSWER_START_REFUSED);
    EXPECT_EQ(core::GetHostApi(), nullptr);
    // The first end takes the count from 2 to 1, so ModuleEnd is not called. The second end
    // reaches 0 and calls it, even though no start succeeded.
    EXPECT_EQ(Request(HOST_REQUEST_END), 1);
    EXPECT_EQ(g_moduleCalls.ends, 0);
    EXPECT_EQ(Request(HOST_REQUEST_END), 1);
    EXPECT_EQ(g_moduleCalls.ends, 1);
  }
}

TEST_F(EntryTest, OnlyTheFirstSystemStartActsAndOnlyTheLastEndReleases) {
  std::string folder = kFolder;
  ASSERT_EQ(SystemStart(host.Root(), folder.c_str()), 1);
  // Changing the caller's string after the start shows the module keeps a copy of its own.
  folder[1] = 'X';  // the module keeps a copy of its own
  EXPECT_EQ(core::GetHostApi(), host.Root());
  EXPECT_STREQ(GetModulePath().CStr(), kFolder);

  // A second root and folder are ignored: the first start's root and folder stay.
  HostApiRoot other = host.root_;
  EXPECT_EQ(SystemStart(&other, "/elsewhere"), 1);
  EXPECT_EQ(core::GetHostApi(), host.Root());
  EXPECT_STREQ(GetModulePath().CStr(), kFolder);

  EXPECT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), 1);
  EXPECT_EQ(host.loadedPath, kFolder);

  EXPECT_EQ(Request(HOST_REQUEST_END), 1);
  EXPECT_EQ(g_moduleCalls.ends, 0);
  EXPECT_EQ(host.resourceFrees, 0);
  EXPECT_FALSE(GetModulePath().IsEmpty());

  EXPECT_EQ(Request(HOST_REQUEST_END), 1);
  EXPECT_EQ(g_moduleCalls.ends, 1);
  EXPECT_EQ(host.resourceFrees, 1);
  EXPECT_TRUE(GetModulePath().IsEmpty());

  // With the count already at 0, a further end answers 1 and changes nothing.
  EXPECT_EQ(Request(HOST_REQUEST_END), 1);  // unmatched: nothing happens
  EXPECT_EQ(g_moduleCalls.ends, 1);
  EXPECT_EQ(host.resourceFrees, 1);
}

TEST_F(EntryTest, RequestsAreAnsweredAndMessagesHandedOver) {
  ASSERT_EQ(SystemStart(host.Root(), kFolder), 1);
  EXPECT_EQ(Request(HOST_REQUEST_START), 1);
  EXPECT_EQ(g_moduleCalls.starts, 1);
  EXPECT_EQ(Request(HOST_REQUEST_QUERY), HOST_ANSWER_QUERY);
  // Request 0, 5, 7, -1 and 1000 hit no case, so each one answers -1.
  for (int32_t request : {0, 5, 7, -1, 1000}) {
    EXPECT_EQ(Request(request), -1) << request;
  }

  int record = 0;
  EXPECT_EQ(Message(42, &record), 1);
  // The fake ModuleMessage now answers false, which the entry turns into -1.
  g_moduleCalls.messageAnswer = false;
  EXPECT_EQ(Message(-7), -1);
  ASSERT_EQ(g_moduleCalls.messageIds.size(), 2u);
  EXPECT_EQ(g_moduleCalls.messageIds[0], 42);
  EXPECT_EQ(g_moduleCalls.messageData[0], &record);
  EXPECT_EQ(g_moduleCalls.messageIds[1], -7);
  EXPECT_EQ(g_moduleCalls.starts, 1);

  EXPECT_EQ(Request(HOST_REQUEST_END), 1);
  EXPECT_EQ(g_moduleCalls.ends, 1);
}

TEST_F(EntryTest, ResourcesLoadOnceAndARepeatedLoadAnswersTheFirstOutcome) {
  for (bool loads : {true, false}) {
    SCOPED_TRACE(loads);
    host.loads = 0;
    host.loadSucceeds = loads;
    ASSERT_EQ(SystemStart(host.Root(), kFolder), 1);
    const int32_t answer = loads ? 1 : -1;
    EXPECT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), answer);
    // The next load would have the opposite outcome, yet the answer stays the same and the load
    // count stays at 1. This shows the first outcome is kept.
    host.loadSucceeds = !loads;
    EXPECT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), answer);
    EXPECT_EQ(host.loads, 1);
    EXPECT_EQ(Request(HOST_REQUEST_END), 1);
  }
}

}  // namespace
