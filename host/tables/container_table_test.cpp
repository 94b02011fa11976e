// Settings containers and values through the tables a module sees.
#include <gtest/gtest.h>

#include <string>

#include "tables/tables.h"

namespace minihost {
namespace {

TEST(Container, ReadsAnswerTheFallbackForAMissingIdOrAnotherType) {
  const HostContainerTable& t = kContainerTable;
  HostContainer* c = t.Create();
  t.SetFloat(c, 1, 2.5);
  t.SetInt32(c, 2, 7);
  t.SetBool(c, 3, true);
  t.SetVector(c, 4, HostVector{1, 2, 3});
  t.SetString(c, 5, "text");

  // Each value reads back through the getter of its own type.
  EXPECT_EQ(t.GetFloat(c, 1, -1), 2.5);
  EXPECT_EQ(t.GetInt32(c, 2, -1), 7);
  EXPECT_TRUE(t.GetBool(c, 3, false));
  EXPECT_EQ(t.GetVector(c, 4, HostVector{}).z, 3.0);
  EXPECT_STREQ(t.GetString(c, 5), "text");
  EXPECT_EQ(t.TypeOf(c, 4), HOST_TYPE_VECTOR);

  // Reading an entry through the wrong type's getter gives the fallback, not a converted value.
  EXPECT_EQ(t.GetFloat(c, 2, -1), -1);  // an int32 is no float
  EXPECT_EQ(t.GetInt32(c, 99, -1), -1);
  EXPECT_STREQ(t.GetString(c, 99), "");
  EXPECT_EQ(t.GetIncludeList(c, 1), nullptr);
  EXPECT_EQ(t.TypeOf(c, 99), HOST_TYPE_NONE);

  // Rewriting id 1, which held a float, with an int32 changes the type TypeOf reports.
  t.SetInt32(c, 1, 4);  // a write replaces value and type
  EXPECT_EQ(t.TypeOf(c, 1), HOST_TYPE_INT32);

  HostContainer* copy = t.Clone(c);
  t.SetFloat(c, 1, 9.0);
  // The clone keeps 4 after the original is overwritten.
  EXPECT_EQ(t.GetInt32(copy, 1, -1), 4);  // the clone stands apart
  t.Destroy(copy);
  t.Destroy(c);
}

// For each listed type, InitType must set the type, and Free must reset it to HOST_TYPE_NONE with
// a null content pointer.
TEST(Value, InitialisesByTypeAndFreesBackToNone) {
  for (int32_t type : {HOST_TYPE_INT32, HOST_TYPE_BOOL, HOST_TYPE_FLOAT, HOST_TYPE_VECTOR,
                       HOST_TYPE_STRING, HOST_TYPE_INCLUDE_LIST, HOST_TYPE_CUSTOM_DEFAULT}) {
    HostValue value{};
    ASSERT_TRUE(kValueTable.InitType(&value, type)) << type;
    EXPECT_EQ(value.type, type);
    kValueTable.Free(&value);
    EXPECT_EQ(value.type, HOST_TYPE_NONE);
    EXPECT_EQ(value.content.p, nullptr);
  }
  HostValue value{};
  // A type code outside the list is refused, and the value stays HOST_TYPE_NONE.
  EXPECT_FALSE(kValueTable.InitType(&value, 12345));
  EXPECT_EQ(value.type, HOST_TYPE_NONE);
}

}  // namespace
}  // namespace minihost
