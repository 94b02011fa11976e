// The atmosphere module's entry and registration, driven request by request.
#include "module_test_support.h"

#include "formats/resource_folder.h"

namespace minihost::testing {
namespace {

using EntryTest = AtmosphereModuleTest;
using RegistrationTest = AtmosphereModuleTest;

// A host reporting 20016 makes the system start answer HOST_ANSWER_START_REFUSED, and
// Modules().Start fails and reports it as -3.
TEST_F(EntryTest, SystemStartNeedsInterfaceVersion20017AndAModulePath) {
  HostConfig old = QuietConfig();
  old.interfaceVersion = 20016;
  Open(old);
  EXPECT_EQ(SystemStart(), HOST_ANSWER_START_REFUSED);
  EXPECT_FALSE(host().Modules().Start(module()));
  EXPECT_EQ(host().Reporter().Lines().back(), "minihost: atmosphere: system start answered -3");
}

TEST_F(EntryTest, SystemStartWithoutAModulePathAnswersMinusThree) {
  Open();
  // The root is passed with a null module path, which is refused the same way as an old interface.
  EXPECT_EQ(Request(HOST_REQUEST_SYSTEM_START, const_cast<HostApiRoot*>(host().Root()), nullptr),
            HOST_ANSWER_START_REFUSED);
}

TEST_F(EntryTest, AnswersQueriesAndUnknownRequests) {
  Open();
  ASSERT_EQ(SystemStart(), 1);
  EXPECT_EQ(Request(HOST_REQUEST_QUERY), HOST_ANSWER_QUERY);
  // Every request id the entry does not handle, including 0 and negative ids, answers -1.
  for (int32_t request : {0, 5, 7, -1, 1000}) EXPECT_EQ(Request(request), -1) << request;
}

TEST_F(EntryTest, OnlyTheEndMatchingTheFirstSystemStartEndsTheModule) {
  Open();
  ASSERT_EQ(SystemStart(), 1);
  ASSERT_EQ(SystemStart(), 1);
  ASSERT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), 1);
  ASSERT_EQ(Request(HOST_REQUEST_START), 1);
  ASSERT_EQ(host().Resources().HeldBy(module().number), 1);

  // Two system starts were made, so the first end still holds the resources and only the second
  // releases them.
  EXPECT_EQ(Request(HOST_REQUEST_END), 1);
  EXPECT_EQ(host().Resources().HeldBy(module().number), 1);
  EXPECT_EQ(Request(HOST_REQUEST_END), 1);
  EXPECT_EQ(host().Resources().HeldBy(module().number), 0);
  EXPECT_TRUE(host().Allocator().LiveBlocks(module().number).empty());  // the kept path too
  // Ending frees the module's blocks and resources but leaves its material registered.
  EXPECT_NE(host().Registry().FindMaterial(kAtmosphereId), nullptr);  // not unregistered
  EXPECT_EQ(host().Allocator().BadFrees(), 0);
}

TEST_F(EntryTest, MessageOneLoadsTheResourcesOnceAndOtherMessagesNothing) {
  Open();
  ASSERT_EQ(SystemStart(), 1);
  // Other message ids answer 1 without loading anything; only HOST_MESSAGE_LOAD_RESOURCES loads,
  // and a second one does not load again.
  for (int32_t id : {0, 2, -1, HOST_MESSAGE_UPDATE_DERIVED_VALUES, 1011143})
    EXPECT_EQ(Message(id), 1) << id;
  EXPECT_EQ(watch().resourceLoads, 0);
  EXPECT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), 1);
  EXPECT_EQ(Message(HOST_MESSAGE_LOAD_RESOURCES), 1);
  EXPECT_EQ(watch().resourceLoads, 1);
}

TEST_F(RegistrationTest, AStartBeforeMessageOneRegistersNothing) {
  Open();
  ASSERT_EQ(SystemStart(), 1);
  // With no resources loaded, a start still answers 1 but registers nothing and asks for no host
  // name.
  EXPECT_EQ(Request(HOST_REQUEST_START), 1);
  EXPECT_TRUE(host().Registry().Materials().empty());
  EXPECT_EQ(watch().hostNameQueries, 0);
}

TEST_F(RegistrationTest, DisplayNameIsTheHostsNameFor1003FollowedByStringZero) {
  LocatedError error;
  const std::string stringZero = LoadResources(Folder(), error)->strings.at(0);
  ASSERT_FALSE(stringZero.empty());
  // An empty prefix leaves hostNames at its default, and the expected name is just string zero;
  // EndAll ends the module before the next pass opens it again.
  for (const std::string prefix : {"", "Atmosphere "}) {
    SCOPED_TRACE("prefix '" + prefix + "'");
    HostConfig config = QuietConfig();
    if (!prefix.empty()) config.hostNames[HOST_NAME_1003] = prefix;
    OpenAndStart(config);
    const MaterialRegistration* kind = host().Registry().FindMaterial(kAtmosphereId);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->name, prefix + stringZero);
    EXPECT_EQ(kind->flags, 0);
    EXPECT_EQ(kind->descriptionName, "Mplanetatmosphere");
    EXPECT_EQ(kind->level, 0);
    EXPECT_NE(host().Registry().FindDescription(kAtmosphereId), nullptr);
    EXPECT_EQ(watch().hostNameQueries, 1);
    host().Modules().EndAll();
  }
}

TEST_F(RegistrationTest, AnEmptyStringZeroRegistersNothingAndAsksNoHostName) {
  const fs::path strings = Folder() / "res" / "strings_en-US" / "c4d_strings.str";
  std::string text = ReadText(strings);
  const size_t name = text.find("IDS_NAME \"");
  ASSERT_NE(name, std::string::npos);
  // open is the index of the opening quote, since "IDS_NAME \"" is ten characters long, and close
  // is the next quote; IDS_NAME "X" becomes IDS_NAME "".
  const size_t open = name + 9, close = text.find('"', open + 1);
  WriteText(strings, text.replace(open + 1, close - open - 1, ""));

  OpenAndStart();
  EXPECT_TRUE(host().Registry().Materials().empty());
  EXPECT_EQ(watch().hostNameQueries, 0);
  // An empty name registers nothing and reports nothing.
  EXPECT_TRUE(host().Reporter().Lines().empty());
}

TEST_F(RegistrationTest, ARefusedRegistrationStillLetsTheStartSucceed) {
  HostConfig noDescriptions = QuietConfig();
  // Without the description library the registration is refused, yet the start answers 1.
  noDescriptions.descriptionLibrary = false;
  OpenAndStart(noDescriptions);  // start answered 1
  EXPECT_TRUE(host().Registry().Materials().empty());
}

TEST_F(RegistrationTest, ASecondStartIsRefusedTheSameIdAndStillAnswersOne) {
  OpenAndStart();
  // A second start answers 1, keeps a single material and reports the repeated id once.
  EXPECT_EQ(Request(HOST_REQUEST_START), 1);
  EXPECT_EQ(host().Registry().Materials().size(), 1u);
  EXPECT_EQ(host().Reporter().Lines(),
            std::vector<std::string>{"minihost: material 1024852: this id is registered already"});
}

}  // namespace
}  // namespace minihost::testing
